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
#include "tests/support/headless_match.h"

class physics_fixture : public ::testing::Test {
public:
    headless_match match{match_role::local};
    game_instance& app = match.app;
    physics_instance*& physics = match.physics;

    void TearDown() override
    {
        // The match's records (teams, positions, clients, objects) are freed
        // by deinitialize, which still needs the physics layer.
        testing::internal::CaptureStdout();
        if (physics) match.close_engine();
        testing::internal::GetCapturedStdout();
        stop();
        match.close_engine(false);
    }

    // Builds and initialises the physics layer for `role`; gravity set
    // before initialize (unscaled).
    void start(match_role role = match_role::local)
    {
        app.network_type = role;
        testing::internal::CaptureStdout();
        match.open_physics();
        init_output = testing::internal::GetCapturedStdout();
    }

    void stop() { match.close_physics(); }

    engine_instance& engine() { return *match.open_engine(); }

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
