#pragma once
// A real ODE world inside a bare application object: no window, no startup,
// only the role and (when a test needs the collision switches) a match.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "physics/physics_collision.h"
#include "physics/physics_instance.h"
#include "physics/physics_joint.h"
#include "physics/physics_material.h"
#include "physics/physics_object.h"

class physics_fixture : public ::testing::Test {
public:
    game_instance app;
    physics_instance* physics = nullptr;

    void SetUp() override { game = &app; }

    void TearDown() override
    {
        stop();
        delete app.engine;
        app.engine = nullptr;
        game = nullptr;
    }

    // Builds and initialises the physics layer for `role`; gravity set
    // before initialize (unscaled).
    void start(match_role role = match_role::local)
    {
        app.network_type = role;
        physics = new physics_instance();
        physics->game = &app;
        app.physics = physics;
        testing::internal::CaptureStdout();
        physics->initialize();
        init_output = testing::internal::GetCapturedStdout();
    }

    void stop()
    {
        if (!physics) return;
        physics->deinitialize();
        delete physics;
        physics = nullptr;
        app.physics = nullptr;
    }

    engine_instance& engine()
    {
        if (!app.engine) {
            app.engine = new engine_instance();
            app.engine->game = &app;
        }
        return *app.engine;
    }

    void steps(int n)
    {
        for (int i = 0; i < n; ++i) physics->process();
    }

    std::string init_output;
};

inline double body_y(const physics_object* o)
{
    return dBodyGetPosition(o->body)[1];
}

// FNV-1a over the exact bytes of every body's position, quaternion and
// velocities, in registry order.
inline std::uint64_t world_hash(const physics_instance& physics)
{
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const dReal* values, int count) {
        unsigned char bytes[sizeof(dReal) * 4];
        std::memcpy(bytes, values, sizeof(dReal) * count);
        for (std::size_t i = 0; i < sizeof(dReal) * count; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    for (const physics_object* o : physics.objects) {
        if (!o->body) continue;
        mix(dBodyGetPosition(o->body), 3);
        mix(dBodyGetQuaternion(o->body), 4);
        mix(dBodyGetLinearVel(o->body), 3);
        mix(dBodyGetAngularVel(o->body), 3);
    }
    return hash;
}
