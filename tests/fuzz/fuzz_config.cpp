// config.ini parsing: any text as the file, read by the INI reader and
// applied to the settings of a client (first byte even) or a server (odd),
// with a window's settings present. Whatever the text, every setting that
// was applied lies in the range the game can use.

#include <INIReader.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/game_instance.h"
#include "presentation/graphics_instance.h"

namespace {

void require(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "config.ini: %s out of range\n", what);
    std::abort();
}

bool within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused values print a console line each.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    game_instance app;
    graphics_instance window;
    app.graphics = &window;
    app.network_type = (data[0] & 1) ? match_role::server : match_role::client;
    const INIReader reader(reinterpret_cast<const char*>(data + 1), size - 1);
    app.apply_configuration(reader);

    for (float v : {app.volume_master, app.volume_atmosphere, app.volume_objects, app.volume_arena_sounds,
                    app.volume_menu_music, app.volume_arena_music, app.volume_gui})
        require(within(v, 0.0, 1.0), "a volume");
    require(within(window.width, 320, 16384) && within(window.height, 240, 16384), "the window size");
    require(within(window.depth, 16, 32) && window.rate >= 1, "the depth or rate");
    require((window.fullscreen | 1) == 1 && (window.vsync | 1) == 1, "a switch");
    require(within(window.antialias, 0, 16) && (app.colorblind | 1) == 1, "antialias or colour blindness");
    require(within(app.fov, 30, 150), "fov");
    require(within(app.map_scale, 0, 1) && within(app.map_opacity, 0, 1), "the map");
    require(std::isfinite(app.mouse_sensitivity) && app.mouse_sensitivity > 0.0f, "mouse_sensitivity");
    require(app.handedness == 1 || app.handedness == -1, "handedness");
    require(within(app.port, 1, 65535), "port");
    require(within(app.tick_rate, 1, 255), "tick_rate");
    app.graphics = nullptr;
    return 0;
}
