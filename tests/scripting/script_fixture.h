#pragma once
// A server-role match with a real physics layer and script host, no window,
// no sound and no running loop; console output is captured per step.

#include <gtest/gtest.h>

#include <string>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "physics/physics_instance.h"
#include "scripting/scripting_instance.h"

class script_match : public ::testing::Test {
protected:
    game_instance app;
    engine_instance* engine = nullptr;

    void SetUp() override
    {
        game = &app;
        app.network_type = match_role::server;
        app.graphics_enabled = false;
        app.sound_enabled = false;
        testing::internal::CaptureStdout();
        app.physics = new physics_instance();
        app.physics->game = &app;
        app.physics->initialize();
        app.scripting = new scripting_instance();
        app.scripting->game = &app;
        app.scripting->initialize();
        engine = new engine_instance();
        engine->game = &app;
        app.engine = engine;
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        engine->deinitialize();
        app.engine = nullptr;
        delete engine;
        app.scripting->deinitialize();
        delete app.scripting;
        app.scripting = nullptr;
        app.physics->deinitialize();
        delete app.physics;
        app.physics = nullptr;
        testing::internal::GetCapturedStdout();
        game = nullptr;
    }

    // Loads the mod the way a match start does and returns the console text.
    std::string load(const std::string& mod)
    {
        engine->mod = mod;
        testing::internal::CaptureStdout();
        engine->load_mod();
        return testing::internal::GetCapturedStdout();
    }

    std::string run(const std::string& declaration)
    {
        testing::internal::CaptureStdout();
        app.scripting->run_void_function(declaration);
        return testing::internal::GetCapturedStdout();
    }
};

// Position of `needle` in `text`, or npos; for order checks.
inline std::size_t find_in(const std::string& text, const std::string& needle, std::size_t from = 0)
{
    return text.find(needle, from);
}
