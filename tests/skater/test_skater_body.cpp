// Construction and removal of the skater body.

#include "skater_fixture.h"

using skater_body = skater_fixture;

namespace {

// One row of the body plan. The pointer to member lets a single loop read a different part of the
// same skater for each row.
struct expected_part {
    const char* name;
    physics_object* player::*part;
    // Offsets from the spawn point; x is given for handedness -1 and mirrored
    // for +1 where the part's place depends on the handedness.
    double dx, dy, dz;
    // When set, the test multiplies dx by -h, so the table needs one row per part instead of one
    // per handedness.
    bool handed;
};

}  // namespace

TEST_F(skater_body, parts_start_where_the_body_plan_puts_them)
{
    // s = 9.5, hand offset -14.725, shaft 49.75, blade 7.78 x 18.28, reach 12.
    const expected_part parts[] = {
        {"body", &player::body, 0, 0, 0, false},
        {"upper_body", &player::upper_body, 0, 19.0, 0, false},
        {"stick", &player::stick, -14.725, -7.084, 61.75, true},
        {"arm_1", &player::arm_1, -14.725, 28.5, 0, true},
        {"arm_2", &player::arm_2, -14.725, 28.5, 12.0 + 9.5 / 3.0, true},
        {"arm_3", &player::arm_3, -14.725, 28.5, 12.0 - 0.9 * 9.5, true},
        {"arm_4", &player::arm_4, -65.0845, -4.75, 56.775, true},
        {"arm_5", &player::arm_5, 10.45, -4.75 - 3.89, 12.0 + 49.75 + 9.14, true},
    };
    // Three different non-zero coordinates, so a part placed relative to the world origin, or with
    // two axes swapped, misses its expected place.
    const float X = 30.0f, Y = 40.0f, Z = -20.0f;
    for (float h : {-1.0f, 1.0f}) {
        start_match();
        physics->set_gravity(0, 0, 0);  // one creation step must not blur the plan
        player* p = spawn(X, Y, Z, 0.0f, h);
        for (const expected_part& e : parts) {
            SCOPED_TRACE(testing::Message() << e.name << " h=" << h);
            const physics_object* o = p->*e.part;
            ASSERT_NE(o, nullptr);
            const auto at = position_of(o);
            // For h = -1 the factor is 1 and dx stands; for h = +1 it is -1. The stick is thus
            // expected at x = 30 - 14.725 = 15.275, then at 30 + 14.725 = 44.725.
            const double dx = e.handed ? e.dx * -h : e.dx;
            EXPECT_NEAR(at[0], X + dx, 0.01);
            EXPECT_NEAR(at[1], Y + e.dy, 0.01);
            EXPECT_NEAR(at[2], Z + e.dz, 0.01);
        }
        // Each handedness gets a fresh world. SetUp must follow even on the last pass, because the
        // test framework calls TearDown once more when the test ends.
        TearDown();
        SetUp();
    }
}

// The yaw turns each body about its own centre and does not swing the offsets round the spawn
// point. The stick stays 61.75 along +Z at a quarter turn too; rotating the whole plan would have
// moved it to +X.
TEST_F(skater_body, creation_steps_the_world_once_and_turns_bodies_in_place)
{
    start_match();
    physics->set_gravity(0, 0, 0);
    const unsigned before = physics->step_count;
    player* straight = spawn(0, 40, 0, 0.0f);
    EXPECT_EQ(physics->step_count, before + 1);
    // Spawned 300 away along x so that the two skaters do not touch during the step that this
    // creation runs for the whole world.
    player* turned = spawn(300, 40, 0, 1.5707964f);
    EXPECT_EQ(physics->step_count, before + 2);

    // Same places relative to the spawn point; each body turned by the yaw.
    for (physics_object* player::*part : {&player::body, &player::upper_body, &player::stick, &player::arm_4}) {
        const auto a = position_of(straight->*part);
        const auto b = position_of(turned->*part);
        // The straight skater spawned at x = 0, so its position is already its offset; the turned
        // one needs its 300 taken off first.
        EXPECT_NEAR(b[0] - 300.0, a[0], 0.01);
        EXPECT_NEAR(b[1], a[1], 0.01);
        EXPECT_NEAR(b[2], a[2], 0.01);
        EXPECT_NEAR(dBodyGetPitchYawRoll((turned->*part)->body)[1], 1.5707964, 1e-4);
        EXPECT_NEAR(dBodyGetPitchYawRoll((straight->*part)->body)[1], 0.0, 1e-4);
    }
    EXPECT_TRUE(straight->initialized);
}

// Runs the same checks in both roles, with the expected results switched by one flag. The spine
// joint and motor are required in either role.
TEST_F(skater_body, the_client_role_builds_no_arm_or_stick_joints)
{
    for (match_role role : {match_role::local, match_role::client}) {
        SCOPED_TRACE(role.value);
        start_match(role);
        player* p = spawn(0, 40, 0);
        const bool client = role.is_client();
        for (physics_joint* player::*j : {&player::arm_joint_1, &player::arm_joint_5, &player::arm_motor_3,
                                          &player::stick_joint, &player::stick_motor})
            EXPECT_EQ(p->*j == nullptr, client);
        EXPECT_NE(p->spine_joint_3, nullptr);
        EXPECT_NE(p->spine_motor_1, nullptr);
        // Upper body at the spawn height there; 2 s above it elsewhere.
        EXPECT_NEAR(position_of(p->upper_body)[1], client ? 40.0 : 59.0, 0.05);
        EXPECT_EQ(p->stick->sync_visual, !client);
        EXPECT_EQ(p->body->sync_visual, !client);
        EXPECT_EQ(p->upper_body->sync_visual, !client);
        TearDown();
        SetUp();
    }
}

// Counts are taken after start_match, so whatever the match itself created cancels out and the
// differences belong to the skater.
TEST_F(skater_body, unload_releases_every_part_once_and_only_registered_skaters)
{
    start_match();
    team* home = app.engine->teams[0];
    const std::size_t objects = physics->objects.size();
    const std::size_t joints = physics->joints.size();
    const std::size_t materials = physics->materials.size();
    client* c = app.engine->create_client();
    c->team = home;
    player* p = app.engine->create_player();
    // The game, client and team are filled in before initialize, which also enters the skater in
    // its team's list.
    p->game = &app;
    p->_client = c;
    p->team = home;
    p->initialize(0, 10, 0, 0);
    EXPECT_EQ(home->players.size(), 1u);
    EXPECT_EQ(physics->objects.size(), objects + 15);
    EXPECT_EQ(physics->joints.size(), joints + 18);
    EXPECT_EQ(physics->materials.size(), materials + 3);

    // Taken out of the registry: unload leaves its parts alone.
    app.engine->players.clear();
    p->unload();
    EXPECT_EQ(physics->objects.size(), objects + 15);
    // The team's list drops the skater even when the registry no longer holds it.
    EXPECT_TRUE(home->players.empty());

    // Back in the registry, the same skater can be unloaded in full. This also brings the world's
    // counts back to their starting values.
    app.engine->players.push_back(p);
    p->unload();
    EXPECT_TRUE(app.engine->players.empty());
    EXPECT_EQ(physics->objects.size(), objects);
    EXPECT_EQ(physics->joints.size(), joints);
    EXPECT_EQ(physics->materials.size(), materials);
}

// start_play replaces the skater, so the id is copied first and the new one is fetched from the
// client; nothing reads through the old pointer afterwards.
TEST_F(skater_body, a_new_play_keeps_the_skater_id_and_held_inputs)
{
    start_match();
    engine_instance& e = engine();
    client* c = e.create_client();
    e.local_client = c;
    c->is_local = true;
    e.handle_enter_gameplay(c, e.teams[0]->id, e.positions[0]->id);
    ASSERT_NE(c->player, nullptr);
    player* before = c->player;
    const int32_t id = before->id;
    before->input.move = MOVEMENT_STATE_FORWARD;
    before->input.turn = TURNING_STATE_LEFT;
    before->input.action = LEG_STATE_CROUCH;
    before->input.stick_pitch = 0.4f;
    before->input.stick_yaw = -0.3f;
    before->input.stick_roll = 0.5f;
    before->input.upper_body_yaw = 0.7f;  // not kept

    e.start_play();
    player* after = c->player;
    ASSERT_NE(after, nullptr);
    // Still one skater: the new one takes the old one's place instead of joining it.
    EXPECT_EQ(e.players.size(), 1u);
    EXPECT_EQ(after->id, id);
    EXPECT_EQ(after->input.move, MOVEMENT_STATE_FORWARD);
    EXPECT_EQ(after->input.turn, TURNING_STATE_LEFT);
    EXPECT_EQ(after->input.action, LEG_STATE_CROUCH);
    EXPECT_FLOAT_EQ(after->input.stick_pitch, 0.4f);
    EXPECT_FLOAT_EQ(after->input.stick_yaw, -0.3f);
    EXPECT_FLOAT_EQ(after->input.stick_roll, 0.5f);
    EXPECT_FLOAT_EQ(after->input.upper_body_yaw, 0.0f);
    EXPECT_EQ(e.local_player, after);
}

TEST_F(skater_body, a_taken_place_is_refused_with_a_notice)
{
    start_match();
    engine_instance& e = engine();
    client* first = e.create_client();
    client* second = e.create_client();
    // Set before the request because the notice begins with the name of the refused client.
    second->name = "Second";
    EXPECT_TRUE(e.request_enter_gameplay(first, e.teams[0]->id, e.positions[0]->id));
    EXPECT_FALSE(e.request_enter_gameplay(second, e.teams[0]->id, e.positions[0]->id));
    EXPECT_EQ(second->player, nullptr);
    EXPECT_EQ(e.chat_lines[0], L"Second - That team / position is taken");
    // Unknown ids change nothing; another position is free.
    EXPECT_FALSE(e.request_enter_gameplay(second, 99, e.positions[0]->id));
    EXPECT_TRUE(e.request_enter_gameplay(second, e.teams[0]->id, e.positions[1]->id));
    // Leaving, then a leave without a skater, which does nothing.
    EXPECT_TRUE(e.request_leave_team(first));
    EXPECT_EQ(first->team, nullptr);
    EXPECT_FALSE(e.request_leave_team(first));
    // The one left is the second client's, at the other position.
    EXPECT_EQ(e.players.size(), 1u);
}
