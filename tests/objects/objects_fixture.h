#pragma once
// A match on the server role with a real ODE world and no running loop; the
// graphics layer (null driver, no window) and the script host are opened by
// the tests that need them. The process clock is a value the test sets.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <ode/ode.h>

#include "common/constants.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "engine/game_action.h"
#include "physics/physics_collision.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"
#include "scripting/scripting_instance.h"
#include "tests/support/headless_match.h"

inline int32_t fake_now = 0;
inline int32_t fake_clock() { return fake_now; }

class objects_fixture : public ::testing::Test {
protected:
    headless_match match;
    game_instance& app = match.app;
    engine_instance*& engine = match.engine;
    physics_instance*& physics = match.physics;
    scripting_instance*& scripting = match.scripting;
    graphics_instance* graphics = nullptr;

    void SetUp() override
    {
        fake_now = 100000;
        set_process_clock(&fake_clock);
        testing::internal::CaptureStdout();
        match.open_physics();
        match.open_engine();
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        match.close();
        if (graphics) {
            graphics->deinitialize();
            delete graphics;
            app.graphics = nullptr;
        }
        testing::internal::GetCapturedStdout();
        set_process_clock(nullptr);
    }

    // The null video driver: scene objects exist, nothing is drawn.
    void open_graphics()
    {
        graphics = new graphics_instance();
        graphics->game = &app;
        graphics->headless = true;
        app.graphics = graphics;
        app.graphics_enabled = true;
        testing::internal::CaptureStdout();
        const bool ok = graphics->initialize();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok);
    }

    void open_scripting(const std::string& mod)
    {
        testing::internal::CaptureStdout();
        const bool loaded = match.open_scripting(mod);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << out;
    }

    // Static ice whose top is at y = 0.
    physics_object* make_ice()
    {
        physics_object* ice = physics->create_cube(0, -5, 0, 4000, 10, 4000, 0);
        ice->collision_group = COLLISION_GROUP_GROUND;
        ice->set_space(physics->space_ground);
        return ice;
    }

    // Steps as the simulating side does: objects first, then the world.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->process_active_objects();
            physics->process();
        }
    }

    // Console output of `f`.
    template <typename F>
    std::string console(F f)
    {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }

    void clear_actions()
    {
        for (game_action* a : engine->game_actions) delete a;
        engine->game_actions.clear();
    }
};

inline int count_of(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
    return n;
}

inline int records_with(const std::vector<physics_collision*>& records, int group)
{
    int n = 0;
    for (const physics_collision* r : records)
        if (r->other && r->other->collision_group == group) ++n;
    return n;
}
