// config.ini: read at start (each value checked against its range) and
// written on first start and by the options screen.

#include <climits>
#include <cstdio>

#include <INIReader.h>

#include "app/config_reader.h"
#include "app/game_instance.h"
#include "presentation/graphics_instance.h"

bool game_instance::initialize_configuration()
{
    return read_configuration(true);
}

bool game_instance::read_configuration(bool first_attempt)
{
    std::printf("Loading Configuration...\n");
    INIReader reader(config_path);
    if (reader.ParseError() < 0) {
        std::printf("Can't Load 'config.ini'\n");
        if (!first_attempt) return true;  // writing failed: keep what we have
        if (graphics_enabled && graphics) {
            // The window opened to ask for the desktop stays open: start-up
            // keeps it when the settings match it and replaces it otherwise.
            graphics->initialize();
            int32_t w = 0, h = 0, d = 0;
            if (graphics->query_desktop_mode(w, h, d)) {
                graphics->width = w;
                graphics->height = h;
                graphics->depth = d;
                graphics->fullscreen = 1;
            }
            // Multisampling halves the frame rate of a software renderer.
            if (graphics->software_renderer()) graphics->antialias = 0;
        }
        set_up_default_configuration();
        save_configuration();
        return read_configuration(false);
    }

    apply_configuration(reader);
    std::printf("Configuration Loaded!\n");
    return true;
}

void game_instance::apply_configuration(const INIReader& reader)
{
    // Every number is checked: a hand-edited value out of range (a negative
    // height, a fov of -5, a port of -1) would break the window, the view or
    // the network quietly; it is refused with a console line instead.
    const config_reader values(reader);
    volume_master = static_cast<float>(values.real("sound", "volume_master", 1.0, 0.0, 1.0));
    volume_atmosphere = static_cast<float>(values.real("sound", "volume_atmosphere", 1.0, 0.0, 1.0));
    volume_objects = static_cast<float>(values.real("sound", "volume_objects", 1.0, 0.0, 1.0));
    volume_arena_sounds = static_cast<float>(values.real("sound", "volume_arena_sounds", 1.0, 0.0, 1.0));
    volume_menu_music = static_cast<float>(values.real("sound", "volume_menu_music", 1.0, 0.0, 1.0));
    volume_arena_music = static_cast<float>(values.real("sound", "volume_arena_music", 1.0, 0.0, 1.0));
    volume_gui = static_cast<float>(values.real("sound", "volume_gui", 1.0, 0.0, 1.0));

    if (graphics) {
        // The largest window a GL driver can draw into; the desktop is not
        // known before the window opens.
        const long largest = 16384;
        graphics->width = static_cast<int32_t>(values.integer("graphics", "width", 1024, 320, largest));
        graphics->height = static_cast<int32_t>(values.integer("graphics", "height", 768, 240, largest));
        graphics->depth = static_cast<int32_t>(values.integer("graphics", "depth", 16, 16, 32));
        // The frame interval divides by the rate, in whole milliseconds: at
        // 1000 frames are drawn as fast as they can be, and a larger number
        // would not fit the setting.
        graphics->rate = static_cast<int32_t>(values.integer("graphics", "rate", 60, 1, 1000, "graphics rate"));
        graphics->fullscreen = static_cast<int32_t>(values.integer_of("graphics", "fullscreen", 0, {0, 1}));
        graphics->vsync = static_cast<int32_t>(values.integer_of("graphics", "vsync", 0, {0, 1}));
        graphics->antialias = static_cast<int32_t>(values.integer("graphics", "antialias", 16, 0, 16));
    }
    colorblind = static_cast<int32_t>(values.integer_of("graphics", "colorblind", 0, {0, 1}));
    player_name = reader.GetString("player", "name", "Gamer");
    fov = static_cast<float>(values.integer("display", "fov", 105, 30, 150));
    map_scale = static_cast<float>(values.real("display", "map_scale", 0.25, 0.0, 1.0));
    map_opacity = static_cast<float>(values.real("display", "map_opacity", 0.2, 0.0, 1.0));
    // Bounded above as well: a huge number would not fit the setting (it
    // came out infinite), and the options screen offers 0.5 to 2.
    mouse_sensitivity = static_cast<float>(values.real_above("controls", "mouse_sensitivity", 1.0, 0.0, 1000.0));
    handedness = static_cast<int32_t>(values.integer_of("controls", "handedness", 1, {1, -1}));
    bot_skill = static_cast<int32_t>(values.integer("bots", "skill", 2, 1, 3, "bots skill"));

    if (network_type.is_client()) {
        server_ip = reader.GetString("client", "server_ip", "localhost");
        port = static_cast<int32_t>(values.integer("client", "server_port", 27586, 1, 65535));
    } else if (network_type.is_server()) {
        server_name = reader.GetString("server", "name", "Untitled Server");
        server_motd = reader.GetString("server", "motd", "Welcome to Untitled Server");
        port = static_cast<int32_t>(values.integer("server", "port", 27586, 1, 65535));
        // Sent as one byte, and the server divides by it.
        tick_rate = static_cast<int32_t>(values.integer("server", "tick_rate", 30, 1, 255));
    }
    // On every role: local play checks the admin command against it too, and
    // a file saved from the client's options must keep the server's password
    // rather than write a random new one over it.
    server_password = reader.GetString("server", "password", server_password);
}

void game_instance::save_configuration()
{
    std::FILE* f = std::fopen(config_path.c_str(), "w");
    if (!f) return;
    const graphics_instance defaults;
    const graphics_instance& g = graphics ? *graphics : defaults;
    std::fprintf(f, "[player]\nname=%s\n\n", player_name.c_str());
    std::fprintf(f, "[controls]\nmouse_sensitivity=%f\nhandedness=%d\n\n", mouse_sensitivity, handedness);
    std::fprintf(f, "[display]\nfov=%f\nmap_scale=%f\nmap_opacity=%f\n\n", fov, map_scale, map_opacity);
    std::fprintf(f, "[graphics]\nwidth=%d\nheight=%d\ndepth=%d\nrate=%d\nfullscreen=%d\ncolorblind=%d\nantialias=%d\n\n",
                 g.width, g.height, g.depth, g.rate, g.fullscreen, colorblind, g.antialias);
    std::fprintf(f,
                 "[sound]\nvolume_master=%f\nvolume_atmosphere=%f\nvolume_objects=%f\nvolume_arena_sounds=%f\n"
                 "volume_menu_music=%f\nvolume_arena_music=%f\nvolume_gui=%f\n\n",
                 volume_master, volume_atmosphere, volume_objects, volume_arena_sounds, volume_menu_music,
                 volume_arena_music, volume_gui);
    std::fprintf(f, "[client]\nserver_ip=%s\nserver_port=%d\n\n", server_ip.c_str(), port);
    std::fprintf(f, "[server]\nname=%s\nmotd=%s\nport=%d\ntick_rate=%d\npassword=%s", server_name.c_str(),
                 server_motd.c_str(), port, tick_rate, server_password.c_str());
    // Last, so that a file written before the section existed reads the
    // same up to here.
    std::fprintf(f, "\n\n[bots]\nskill=%d", bot_skill);
    std::fclose(f);
}
