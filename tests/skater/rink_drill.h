#pragma once
// The default mod's rink with no skaters but the ones a test adds, and its
// puck: for watching one bot at work against the real boards, corners and
// nets. The clock stands still (no period ends) and goals count.

#include <gtest/gtest.h>

#include <cmath>

#include <ode/ode.h>

#include "objects/active_object.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/team.h"
#include "skater/bot.h"
#include "skater/player.h"
#include "tests/support/headless_match.h"

class rink_drill : public ::testing::Test {
public:
    headless_match* m = nullptr;
    engine_instance* e = nullptr;
    active_object* puck = nullptr;

    void TearDown() override { close(); }

    void open()
    {
        m = new headless_match(match_role::local);
        testing::internal::CaptureStdout();
        m->open_server_match("default");
        e = m->engine;
        e->remove_all_bots();
        testing::internal::GetCapturedStdout();
        for (active_object* o : e->active_objects)
            if (o->type == ACTIVE_OBJECT_TYPE_PUCK) puck = o;
        e->game_state = GAME_STATE_NONE;
        e->game_round = 1;  // goals count only after the warm-up
    }

    void close()
    {
        if (!m) return;
        testing::internal::CaptureStdout();
        delete m;
        m = nullptr;
        testing::internal::GetCapturedStdout();
        puck = nullptr;
    }

    // A bot of team `team_index` at level `level` whose skater starts at
    // (x, z) facing `heading`, its faceoff place (hx, hz) from the team's
    // spawn point.
    player* add(int team_index, float x, float z, float heading, float hx, float hz, int level)
    {
        team* t = e->teams[team_index];
        position* p = e->create_position();
        const float sx = t->spawn_x, sy = t->spawn_y, sz = t->spawn_z, syaw = t->spawn_yaw;
        p->set_spawn(0, 0);
        t->set_spawn(x, 10, z, heading);
        testing::internal::CaptureStdout();
        bot* b = e->create_bot("Drill", t, p);
        testing::internal::GetCapturedStdout();
        b->set_skill(level);
        t->set_spawn(sx, sy, sz, syaw);
        p->set_spawn(std::hypot(hx, hz), std::atan2(hx, hz));
        return b->client->player;
    }

    void put_puck(float x, float z, float vx = 0, float vz = 0)
    {
        puck->_physics_object->set_position(x, 0.5f, z);
        dBodySetLinearVel(puck->_physics_object->body, vx, 0, vz);
        dBodySetAngularVel(puck->_physics_object->body, 0, 0, 0);
        const dReal q[4] = {1, 0, 0, 0};
        dBodySetQuaternion(puck->_physics_object->body, q);
    }

    // One step as the main loop runs it: skaters, play objects, physics.
    void step()
    {
        e->process_players();
        e->process_active_objects();
        m->physics->process();
    }

    const dReal* puck_pos() const { return dBodyGetPosition(puck->_physics_object->body); }

    // Steps, one at a time, until the stick of `skater` is on the puck, at
    // most `most` of them: how many it took (counting from 0), or -1.
    int steps_until_touched_by(const player* skater, int most)
    {
        for (int i = 0; i < most; ++i) {
            step();
            if (puck->stick_touching && puck->last_stick_id == skater->_client->id) return i;
        }
        return -1;
    }
};
