#pragma once
// The application: owns the long-lived layers (graphics, sound), the settings,
// and per match the physics layer, the script host and the match engine.

#include <cstdint>
#include <string>

class engine_instance;
class graphics_instance;
class physics_instance;
class scripting_instance;
class sound_instance;

class game_instance {
public:
    bool graphics_enabled = true;  // false on the server role
    bool sound_enabled = true;     // false on the server role
    bool menu_quit = false;        // ends the main-menu loop
    engine_instance* engine = nullptr;
    graphics_instance* graphics = nullptr;
    physics_instance* physics = nullptr;
    scripting_instance* scripting = nullptr;
    sound_instance* sound = nullptr;
    int32_t build = 100023;
    int32_t network_type = -1;  // -1 local, 0 server, 1 client

    // Settings (config.ini).
    std::string player_name = "Player";
    int32_t handedness = -1;
    int32_t colorblind = 0;
    std::string server_name = "Untitled Server";
    std::string server_password;  // random five digits until config.ini says otherwise
    std::string server_motd = "Welcome to untitled server";
    std::string server_ip = "localhost";
    int32_t port = 27586;
    int32_t tick_rate = 30;
    float mouse_sensitivity = 1.0f;
    float fov = 105.0f;  // degrees
    float map_scale = 0.25f;
    float map_opacity = 0.2f;
    float volume_master = 1.0f;
    float volume_atmosphere = 1.0f;
    float volume_objects = 1.0f;
    float volume_arena_sounds = 1.0f;
    float volume_menu_music = 1.0f;
    float volume_arena_music = 1.0f;
    float volume_gui = 1.0f;

    // Start-up options (not settings): the mod a dedicated server loads, and
    // how long a scripted run lasts (negative: until stopped).
    std::string start_mod = "default";
    double quit_after_seconds = -1.0;
    // Where the settings live; tests point it elsewhere.
    std::string config_path = "config.ini";

    game_instance();

    void startup();
    void initialize();
    void deinitialize();
    void set_up_default_configuration();
    void start();

    bool initialize_configuration();
    void save_configuration();

    // SIGINT and SIGTERM ask the running match (or the menu) to end through
    // the normal shutdown path.
    static void install_signal_handlers();
    static bool quit_signalled();
    // Forwards a pending signal to the running match and the menu loop.
    void poll_quit_request();
    // Sleeps up to `ms` milliseconds; a signal cuts the wait short.
    void wait_for_events(int32_t ms);

private:
    bool read_configuration(bool first_attempt);
};

// The one application object of the process.
extern game_instance* game;
