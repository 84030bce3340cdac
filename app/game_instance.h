#pragma once
// The application: owns the long-lived layers (graphics, sound), the settings,
// and per match the physics layer, the script host and the match engine.

#include <cstdint>
#include <string>

#include "common/match_role.h"
#include "common/presentation_hooks.h"
#include "common/session_hooks.h"

class engine_instance;
class INIReader;
class graphics_instance;
class physics_instance;
class scripting_instance;
class script_port;
class sound_instance;

namespace irr {
namespace gui {
class IGUIWindow;
class IGUIEditBox;
class IGUIComboBox;
class IGUICheckBox;
class IGUISpinBox;
class IGUIEnvironment;
}  // namespace gui
}  // namespace irr

class game_instance {
public:
    bool graphics_enabled = true;  // false on the server role
    bool sound_enabled = true;     // false on the server role
    bool menu_quit = false;        // ends the main-menu loop
    engine_instance* engine = nullptr;
    graphics_instance* graphics = nullptr;
    physics_instance* physics = nullptr;
    scripting_instance* scripting = nullptr;
    // The script host while it is initialised (set and cleared by the host
    // itself); what the match calls the mod through.
    script_port* scripts = nullptr;
    sound_instance* sound = nullptr;
    int32_t build = 100023;
    match_role network_type;  // scripts read it as "int network_type": -1 local, 0 server, 1 client
    // Filled by the graphics and sound layers while they run; empty on a server.
    presentation_hooks hooks;
    // The network sessions, filled by the program at start-up; empty ones
    // give matches without a network endpoint (tests, tools).
    session_hooks sessions;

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
    // How well the bots of single play play (1 easy, 2 normal, 3 hard): a
    // mod reads it as _game.bot_skill and may follow it.
    int32_t bot_skill = 2;

    // Main menu and options screen, rebuilt by create_gui; null before.
    irr::gui::IGUIWindow* main_menu_window = nullptr;
    irr::gui::IGUIWindow* options_window = nullptr;
    irr::gui::IGUIEditBox* options_player_name = nullptr;
    irr::gui::IGUIComboBox* options_handedness = nullptr;
    irr::gui::IGUIComboBox* options_bot_skill = nullptr;
    irr::gui::IGUIComboBox* options_resolution = nullptr;
    irr::gui::IGUIComboBox* options_rate = nullptr;
    irr::gui::IGUICheckBox* options_fullscreen = nullptr;
    irr::gui::IGUICheckBox* options_colorblind = nullptr;
    irr::gui::IGUIComboBox* options_antialias = nullptr;
    irr::gui::IGUISpinBox* options_mouse_sensitivity = nullptr;
    irr::gui::IGUISpinBox* options_fov = nullptr;
    irr::gui::IGUISpinBox* options_map_opacity = nullptr;
    irr::gui::IGUISpinBox* options_map_scale = nullptr;
    irr::gui::IGUISpinBox* options_volume_master = nullptr;
    irr::gui::IGUISpinBox* options_volume_atmosphere = nullptr;
    irr::gui::IGUISpinBox* options_volume_objects = nullptr;
    irr::gui::IGUISpinBox* options_volume_arena_sounds = nullptr;
    irr::gui::IGUISpinBox* options_volume_menu_music = nullptr;
    irr::gui::IGUISpinBox* options_volume_arena_music = nullptr;
    irr::gui::IGUISpinBox* options_volume_gui = nullptr;

    // Start-up options (not settings): the mod a dedicated server loads, and
    // how long a scripted run lasts (negative: until stopped).
    std::string start_mod = "default";
    double quit_after_seconds = -1.0;
    bool report_pass_times = false;  // --pass-times
    // A client started with --join asks for this team and position once it
    // has joined (0: the user picks in the selection window).
    int32_t join_team_id = 0;
    int32_t join_position_id = 0;
    // The process's exit status: a dedicated server whose host could not be
    // opened ends with 1.
    int exit_status = 0;
    // Where the settings live; tests point it elsewhere.
    std::string config_path = "config.ini";

    game_instance();

    void startup();
    void initialize();
    void deinitialize();
    void set_up_default_configuration();
    void start();
    // At exit: closes the sound device and the window, so the libraries
    // behind them end cleanly.
    void shutdown();

    // The main-menu frame loop; returns when the menu is left (Exit, a closed
    // window or a signal). False when there is no window to show it in.
    bool perform_menu();
    // One pass of that loop: waits for the frame time, lets the window
    // deliver its events, applies saved options, draws. False when there is
    // no window any more.
    bool perform_menu_frame();
    // (Re)builds the main menu (shown) and the options screen (hidden).
    void create_gui();
    // Removes both and forgets their handles.
    void remove_gui();
    // Button actions of the main menu and the options screen. A match runs
    // to its end inside menu_single_player / menu_multiplayer.
    void menu_single_player();
    void menu_multiplayer();
    // Plays one match on the configured server (server_ip, port) without
    // the menu: --connect.
    void join_server();
    void menu_options();
    void options_cancel();
    // Reads the options screen into the settings and saves them; the window
    // follows them at the next menu frame (apply_options).
    void options_save();
    // Re-initialises the graphics layer with the saved settings and rebuilds
    // the menus, main menu shown.
    void apply_options();
    bool options_pending = false;  // saved, not applied to the window yet

    bool initialize_configuration();
    void save_configuration();
    // The settings of a parsed config.ini, each checked against its range
    // (what read at start does once the file is read).
    void apply_configuration(const INIReader& reader);

    // SIGINT and SIGTERM ask the running match (or the menu) to end through
    // the normal shutdown path.
    static void install_signal_handlers();
    static bool quit_signalled();
    // True once the --quit-after time has come (never without one).
    bool quit_after_due() const;
    // Forwards a pending signal, or a --quit-after time that has come, to
    // the running match and the menu loop.
    void poll_quit_request();
    // Sleeps up to `ms` milliseconds; a signal cuts the wait short.
    void wait_for_events(int32_t ms);

private:
    bool read_configuration(bool first_attempt);
    // The GUI the menu windows were built in: after the graphics layer is
    // replaced they belong to the old device and go away with it.
    irr::gui::IGUIEnvironment* menu_gui = nullptr;
    // Hides the menu, plays one match in `role` and rebuilds the menu.
    void run_match(match_role role);
};

// The one application object of the process.
extern game_instance* game;
