// Skating, turning, braking, crouching and balance over simulated seconds.

#include <limits>

#include "skater_fixture.h"

class skater_control : public skater_fixture {
public:
    // A skater standing on the ice at the origin, settled for half a second.
    player* skater = nullptr;

    void SetUp() override
    {
        skater_fixture::SetUp();
        start_match();
        skater = spawn(0, 10, 0);
        tick(ticks_for(0.5));
    }
};

TEST_F(skater_control, stands_still_upright_on_the_ice_without_input)
{
    ASSERT_TRUE(skater->on_ice);
    const auto start = position_of(skater->body);
    for (int second = 0; second < 10; ++second) {
        tick(ticks_for(1.0));
        SCOPED_TRACE(testing::Message() << "after " << second + 1 << " s");
        EXPECT_TRUE(skater->on_ice);
        EXPECT_FALSE(skater->fallen);
        EXPECT_TRUE(skater->upright);
        EXPECT_LT(std::fabs(skater->lean_x), 0.05);
        EXPECT_LT(std::fabs(skater->lean_z), 0.05);
    }
    const auto end = position_of(skater->body);
    EXPECT_NEAR(end[1], 9.5, 0.5);  // resting on the ice
    EXPECT_LT(std::hypot(end[0] - start[0], end[2] - start[2]), 5.0);
}

TEST_F(skater_control, forward_input_reaches_max_speed_and_no_further)
{
    skater->input.move = MOVEMENT_STATE_FORWARD;
    double fastest = 0.0;
    for (int i = 0; i < ticks_for(4.0); ++i) {
        tick();
        fastest = std::max(fastest, forward_velocity(skater));
    }
    EXPECT_FALSE(skater->fallen);
    EXPECT_GT(forward_velocity(skater), 0.9 * skater->max_speed);
    EXPECT_LT(fastest, 1.05 * skater->max_speed);
}

TEST_F(skater_control, stop_input_brakes)
{
    skater->input.move = MOVEMENT_STATE_FORWARD;
    tick(ticks_for(1.5));
    const double cruising = forward_velocity(skater);
    ASSERT_GT(cruising, 1000.0);

    skater->input.move = MOVEMENT_STATE_STOPPED;
    tick(ticks_for(1.0));
    EXPECT_LT(std::fabs(forward_velocity(skater)), 0.1 * cruising);

    // Coasting without any input for the same time keeps most of the speed.
    TearDown();
    SetUp();
    skater->input.move = MOVEMENT_STATE_FORWARD;
    tick(ticks_for(1.5));
    skater->input.move = MOVEMENT_STATE_NONE;
    tick(ticks_for(1.0));
    EXPECT_GT(forward_velocity(skater), 0.5 * cruising);
}

TEST_F(skater_control, turning_changes_the_heading_the_right_way)
{
    // Left turns toward -heading, right toward +heading; standing or skating.
    struct turn_case {
        uint8_t turn, move;
        double sign;
    };
    const turn_case cases[] = {
        {TURNING_STATE_LEFT, MOVEMENT_STATE_NONE, -1.0},
        {TURNING_STATE_RIGHT, MOVEMENT_STATE_NONE, 1.0},
        {TURNING_STATE_LEFT, MOVEMENT_STATE_FORWARD, -1.0},
        {TURNING_STATE_RIGHT, MOVEMENT_STATE_FORWARD, 1.0},
    };
    for (const turn_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << int(c.turn) << " move " << int(c.move));
        skater->input.turn = c.turn;
        skater->input.move = c.move;
        // Summed step by step: a spin may pass the +-pi line.
        double turned = 0.0, last = heading_of(skater);
        for (int i = 0; i < 100; ++i) {
            tick();
            turned += std::remainder(heading_of(skater) - last, 2.0 * M_PI);
            last = heading_of(skater);
        }
        EXPECT_GT(turned * c.sign, 0.5);
        EXPECT_FALSE(skater->fallen);

        // Letting go: the yaw damping stops the spin.
        skater->input.turn = TURNING_STATE_NONE;
        skater->input.move = MOVEMENT_STATE_NONE;
        tick(300);
        EXPECT_LT(std::fabs(dBodyGetAngularVel(skater->body->body)[1]), 0.2);
        TearDown();
        SetUp();
    }
}

TEST_F(skater_control, a_skater_tilted_too_far_falls_and_gets_up_again)
{
    // Tipped forward past pi/7 (0.4488): down at once, with the timer at 7
    // raised to 8 in the same step because it is still tilted.
    dMatrix3 R;
    dRFromAxisAndAngle(R, 1, 0, 0, 0.6);
    dBodySetRotation(skater->body->body, R);
    tick();
    ASSERT_TRUE(skater->fallen);
    EXPECT_FLOAT_EQ(skater->fall_timer, 8.0f);

    bool recovered = false;
    for (int step = 0; step < ticks_for(20.0) && !recovered; ++step) {
        tick();
        recovered = !skater->fallen;
    }
    EXPECT_TRUE(recovered);
    tick(ticks_for(1.0));
    EXPECT_TRUE(skater->upright);
    EXPECT_NEAR(position_of(skater->body)[1], 9.5, 1.0);
}

TEST_F(skater_control, crouch_held_200_steps_reaches_full_crouch)
{
    skater->input.action = LEG_STATE_CROUCH;
    tick(100);
    EXPECT_NEAR(skater->crouch_amount, 0.5f, 1e-3f);
    EXPECT_LT(skater->grip, 1e-6f);  // halved every crouching step
    tick(100);
    EXPECT_NEAR(skater->crouch_amount, 1.0f, 1e-4f);
    skater->input.action = LEG_STATE_NONE;
    tick(1);
    EXPECT_NEAR(skater->crouch_amount, 0.97f, 1e-3f);
}

TEST_F(skater_control, jump_leaves_the_ice_and_lands_again)
{
    // The push lasts while the ice still counts as under the blades.
    skater->input.action = LEG_STATE_JUMP;
    tick(20);
    skater->input.action = LEG_STATE_NONE;
    double highest = 0.0;
    bool left_ice = false;
    for (int i = 0; i < ticks_for(3.0); ++i) {
        tick();
        highest = std::max(highest, position_of(skater->body)[1]);
        left_ice = left_ice || !skater->on_ice;
    }
    EXPECT_TRUE(left_ice);
    EXPECT_GT(highest, 10.5);
    EXPECT_TRUE(skater->on_ice);
}

TEST_F(skater_control, inputs_are_clamped_and_non_finite_values_become_zero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct limit_case {
        float skater_input::*field;
        float input, expected;
    };
    const limit_case cases[] = {
        {&skater_input::upper_body_pitch, 3.0f, 1.5707964f},  {&skater_input::upper_body_pitch, -3.0f, -1.5707964f},
        {&skater_input::upper_body_yaw, 2.0f, 1.5707964f},    {&skater_input::stick_yaw, 2.0f, 1.0471976f},
        {&skater_input::stick_yaw, -2.0f, -1.0471976f},       {&skater_input::stick_pitch, -9.0f, -1.5707964f},
        {&skater_input::stick_roll, 1.5f, 1.0f},              {&skater_input::stick_roll, -0.25f, -0.25f},
        {&skater_input::stick_pitch, nan, 0.0f},              {&skater_input::stick_yaw, inf, 0.0f},
        {&skater_input::stick_roll, -inf, 0.0f},              {&skater_input::upper_body_yaw, nan, 0.0f},
        {&skater_input::upper_body_pitch, -nan, 0.0f},
    };
    for (const limit_case& c : cases) {
        skater_input next;
        next.*c.field = c.input;
        skater->set_input(next);
        EXPECT_EQ(skater->input.*c.field, c.expected) << c.input;
    }

    // Non-finite inputs held through whole steps leave the world finite.
    skater->input.stick_pitch = nan;
    skater->input.stick_yaw = inf;
    skater->input.stick_roll = nan;
    skater->input.upper_body_pitch = -inf;
    skater->input.upper_body_yaw = nan;
    skater->prev_stick_yaw = 0.0f;
    tick(200);
    for (const physics_object* o : physics->objects) {
        if (!o->body) continue;
        const dReal* at = dBodyGetPosition(o->body);
        EXPECT_TRUE(std::isfinite(at[0]) && std::isfinite(at[1]) && std::isfinite(at[2]));
    }
    EXPECT_TRUE(std::isfinite(skater->yaw_swing));
    EXPECT_FALSE(skater->fallen);
}

TEST_F(skater_control, a_bump_staggers_by_the_speed_of_the_bumped_skater)
{
    // 8 steps at rest, none at full speed forward, 16 at full speed backward.
    struct bump_case {
        double speed;  // along the skater's forward axis
        int expected;
    };
    const bump_case cases[] = {{0.0, 8}, {1470.0, 0}, {-1470.0, 16}};
    for (const bump_case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The skater made first has its spheres first in their space, so the
        // contact records of a touching pair are its own.
        player* other = spawn(300, 10, 0);
        dBodySetLinearVel(skater->body->body, 0, 0, c.speed);
        skater->perform_movement();  // the speed ratio of this step
        const auto at = position_of(skater->body);
        dBodySetPosition(other->body->body, at[0] + 15, at[1], at[2]);  // spheres overlap
        physics->process();
        skater->perform_collisions();
        EXPECT_EQ(skater->bump_steps, c.expected);
        TearDown();
        SetUp();
    }
}
