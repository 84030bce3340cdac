#pragma once
// A match without a window: a real ODE world, an engine with teams and
// positions, and a flat static ice box (ground group, ground space) whose top
// is at y = 0, the way a mod's rink floor is set up.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "../physics/physics_fixture.h"
#include "common/helpers.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/team.h"
#include "skater/bot.h"
#include "skater/player.h"

class skater_fixture : public physics_fixture {
public:
    physics_object* ice = nullptr;

    void TearDown() override
    {
        if (app.engine && physics) {
            testing::internal::CaptureStdout();
            app.engine->remove_all_bots();
            for (client* c : app.engine->clients)
                if (c->player) c->leave_gameplay();
            while (!app.engine->players.empty()) app.engine->players.back()->unload();
            testing::internal::GetCapturedStdout();
        }
        physics_fixture::TearDown();
    }

    // The world for `role`, an engine, the ice, `teams` teams and `positions`
    // positions (spawn points at the origin unless a test moves them).
    void start_match(match_role role = match_role::local, int teams = 2, int positions = 2)
    {
        start(role);
        engine();
        ice = physics->create_cube(0, -50, 0, 100000, 100, 100000, 0);
        ice->collision_group = COLLISION_GROUP_GROUND;
        ice->set_space(physics->space_ground);
        for (int i = 0; i < teams; ++i) app.engine->create_team();
        for (int i = 0; i < positions; ++i) app.engine->create_position();
    }

    // A skater built directly at (x, y, z) facing yaw for a fresh client.
    player* spawn(float x, float y, float z, float yaw = 0.0f, float handedness = -1.0f)
    {
        client* c = app.engine->create_client();
        player* p = app.engine->create_player();
        p->game = &app;
        p->_client = c;
        p->handedness = handedness;
        p->initialize(x, y, z, yaw);
        c->player = p;
        return p;
    }

    // One simulation step as the main loop runs it: skaters, then physics.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            app.engine->process_players();
            physics->process();
        }
    }

    static int ticks_for(double seconds) { return static_cast<int>(seconds / STEP_SIZE); }
};

inline std::array<double, 3> position_of(const physics_object* o)
{
    const dReal* p = o->body ? dBodyGetPosition(o->body) : dGeomGetPosition(o->geom);
    return {p[0], p[1], p[2]};
}

// Velocity along the skater's own forward axis.
inline double forward_velocity(const player* p)
{
    const dReal* v = dBodyGetLinearVel(p->body->body);
    dVector3 local;
    dBodyVectorFromWorld(p->body->body, v[0], v[1], v[2], local);
    return local[2];
}

inline double heading_of(const player* p)
{
    return dBodyGetPitchYawRoll(p->body->body)[1];
}
