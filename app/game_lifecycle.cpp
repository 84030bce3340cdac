// The application's life: start-up (layers, settings, window, sound), one
// match at a time with its physics layer and script host, and shutdown. Kept
// apart from game_instance.cpp, which everything in the match reaches for the
// `game` pointer, so that the simulation never depends on the code that
// creates the window and sound layers.

#include <cstdio>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "engine/pass_times.h"
#include "physics/physics_instance.h"
#include "presentation/graphics_instance.h"
#include "scripting/scripting_instance.h"
#include "sound/sound_instance.h"

void game_instance::startup()
{
    std::printf("Korvane Engine\n");
    std::printf("Initializing Engine...\n");
    if (network_type.is_server()) {
        std::printf("Server version...\n");
        graphics_enabled = false;
        sound_enabled = false;
    } else if (network_type.is_client()) {
        std::printf("Client version...\n");
    } else {
        std::printf("Local version...\n");
    }

    if (!graphics) graphics = new graphics_instance();
    graphics->game = this;
    if (!sound) sound = new sound_instance();
    sound->game = this;

    initialize_configuration();

    // Opens the window, or settles the one a first start opened.
    if (graphics_enabled) graphics->initialize();
    if (!sound->initialized && sound_enabled) sound->initialize();
}

void game_instance::initialize()
{
    if (!physics) physics = new physics_instance();
    if (!scripting) scripting = new scripting_instance();
    physics->game = this;
    scripting->game = this;
    if (!physics->initialized) physics->initialize();
    if (!scripting->initialized) scripting->initialize();

    engine = new engine_instance();
    engine->game = this;
    engine->mod = start_mod;
    if (quit_after_seconds >= 0.0)
        engine->quit_time = static_cast<int32_t>(quit_after_seconds * 1000.0);
    pass_times record;
    if (report_pass_times) engine->pass_record = &record;
    engine->run();

    delete engine;
    engine = nullptr;
}

void game_instance::deinitialize()
{
    std::printf("De-Initializing Game...\n");
    std::printf("De-Initializing Physics...\n");
    if (physics) {
        physics->deinitialize();
        delete physics;
        physics = nullptr;
    }
    std::printf("De-Initializing Scripting...\n");
    if (scripting) {
        scripting->deinitialize();
        delete scripting;
        scripting = nullptr;
    }
}

void game_instance::shutdown()
{
    // The menu's windows belong to the device that closes.
    remove_gui();
    if (sound && sound->initialized) sound->deinitialize();
    if (graphics) graphics->deinitialize();
}
