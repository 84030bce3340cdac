// Active objects and the puck: building, the per-tick rules on the ice and in
// the air, sounds, and who touched the puck last.

#include <cmath>

#include "objects/active_object.h"
#include "objects/game_object.h"
#include "objects_fixture.h"
#include "roster/client.h"
#include "skater/player.h"

namespace {

constexpr float PUCK_MASS = 0.05f;  // as light as the shipped mod's puck: it rides on the soft ice

class pucks : public objects_fixture {
protected:
    physics_object* ice = nullptr;

    void SetUp() override
    {
        objects_fixture::SetUp();
        ice = make_ice();
    }

    // A puck of radius 2 and thickness 1 sunk a little into the ice, so the
    // first step records ground contacts.
    active_object* puck_on_ice(float x = 0, float z = 0)
    {
        active_object* puck = engine->create_active_puck(x, 0.45f, z, 2, 1, PUCK_MASS);
        physics->process();
        return puck;
    }

    dBodyID body(active_object* o) { return o->_physics_object->body; }

    void set_velocity(active_object* o, double vx, double vy, double vz)
    {
        dBodySetLinearVel(body(o), vx, vy, vz);
    }

    // Lifts the object well clear of everything and steps once, so the next
    // perform reads a step without contacts.
    void lift(active_object* o)
    {
        o->_physics_object->set_position(0, 300, 0);
        set_velocity(o, 0, 0, 0);
        physics->process();
    }

    // A static stick box of the client `owner`, overlapping the object.
    physics_object* stick_of(int owner, float x, float y, float z)
    {
        physics_object* stick = physics->create_cube(x, y, z, 3, 3, 3, 0);
        stick->collision_group = COLLISION_GROUP_PLAYER_TOOL;
        stick->collision_group_id = owner;
        stick->set_space(physics->space_player_tools);
        return stick;
    }
};

}  // namespace

TEST_F(pucks, puck_is_six_boxes_on_one_body)
{
    active_object* puck = engine->create_active_puck(0, 50, 0, 2, 1.9f, PUCK_MASS);
    EXPECT_EQ(puck->length, 1);
    EXPECT_EQ(puck->type, ACTIVE_OBJECT_TYPE_PUCK);
    EXPECT_TRUE(puck->initialized);
    physics_object* main = puck->_physics_object;
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->body, nullptr);
    dVector3 l;
    dGeomBoxGetLengths(main->geom, l);
    EXPECT_NEAR(l[0], 3.5, 1e-6);
    EXPECT_NEAR(l[1], 1.0, 1e-6);
    dMass m;
    dBodyGetMass(main->body, &m);
    EXPECT_NEAR(m.mass, PUCK_MASS, 1e-6);  // the rim boxes add no mass
    EXPECT_EQ(main->collision_group, COLLISION_GROUP_ACTIVE_OBJECT);
    EXPECT_EQ(main->collision_group_id, puck->id);
    EXPECT_FLOAT_EQ(main->contact_softness, 1.0f);
    EXPECT_EQ(dGeomGetSpace(main->geom), physics->space_active_objects);

    ASSERT_EQ(puck->extra_parts.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        physics_object* part = puck->extra_parts[i];
        EXPECT_EQ(part->body, nullptr);
        EXPECT_EQ(dGeomGetBody(part->geom), main->body);
        EXPECT_EQ(part->collision_group_id, puck->id);
        EXPECT_EQ(dGeomGetSpace(part->geom), physics->space_active_objects);
        // Turned (i + 1) x 18 degrees about Y.
        const dReal* R = dGeomGetOffsetRotation(part->geom);
        const double angle = (i + 1) * 0.31415927;
        EXPECT_NEAR(R[0], std::cos(angle), 1e-6) << i;
        EXPECT_NEAR(R[5], 1.0, 1e-9) << i;
    }
    EXPECT_TRUE(physics->make_visuals);
}

TEST_F(pucks, other_shapes_are_stiffer_and_take_their_sizes)
{
    active_object* cube = engine->create_active_cube(0, 20, 0, 4, 5, 6, 3);
    active_object* ball = engine->create_active_sphere(10, 20, 0, 3, 1);
    active_object* can = engine->create_active_cylinder(20, 20, 0, 2, 7.8f, 1);
    EXPECT_EQ(can->length, 7);
    for (active_object* o : {cube, ball, can}) {
        ASSERT_NE(o->_physics_object, nullptr);
        EXPECT_FLOAT_EQ(o->_physics_object->contact_softness, 0.02f);
        EXPECT_EQ(o->_physics_object->collision_group, COLLISION_GROUP_ACTIVE_OBJECT);
        EXPECT_EQ(o->_physics_object->collision_group_id, o->id);
        EXPECT_TRUE(o->extra_parts.empty());
        EXPECT_TRUE(o->initialized);
    }
    dReal radius, length;
    dGeomCylinderGetParams(can->_physics_object->geom, &radius, &length);
    EXPECT_DOUBLE_EQ(length, 7.0);
    EXPECT_EQ(engine->active_objects.size(), 3u);
    EXPECT_EQ(cube->id, 1);
    EXPECT_EQ(can->id, 3);
}

TEST_F(pucks, gliding_on_the_ice_keeps_most_of_the_speed_each_step)
{
    active_object* puck = puck_on_ice();
    ASSERT_GT(records_with(puck->_physics_object->collisions_first, COLLISION_GROUP_GROUND), 0);
    set_velocity(puck, 300, 0, -120);
    puck->perform();
    EXPECT_TRUE(puck->on_ground);
    const dReal* v = dBodyGetLinearVel(body(puck));
    EXPECT_NEAR(v[0], 300 * 0.9985, 1e-9);
    EXPECT_NEAR(v[2], -120 * 0.9985, 1e-9);
    // On the ice there is no extra pull.
    EXPECT_DOUBLE_EQ(dBodyGetForce(body(puck))[1], 0.0);
    EXPECT_NEAR(puck->x, 0.0, 0.01);

    // Over many ticks of the real loop the puck slides and slows, staying on the ice.
    set_velocity(puck, 300, 0, 0);
    ticks(400);
    const double vx = dBodyGetLinearVel(body(puck))[0];
    EXPECT_GT(vx, 0.0);
    EXPECT_LT(vx, 300 * std::pow(0.9985, 300));
    EXPECT_GT(puck->x, 10.0f);
    EXPECT_NEAR(puck->y, 0.5f, 0.2f);
    EXPECT_TRUE(puck->on_ground);
}

TEST_F(pucks, a_fast_fall_onto_the_ice_bounces_back_at_sixty_percent)
{
    struct case_t { int type; double vy; double expected_vy; };
    const case_t cases[] = {
        {ACTIVE_OBJECT_TYPE_PUCK, -300, 180},
        {ACTIVE_OBJECT_TYPE_PUCK, -200.5, 120.3},
        {ACTIVE_OBJECT_TYPE_PUCK, -200, -200},  // not faster than 200
        {ACTIVE_OBJECT_TYPE_PUCK, -150, -150},
        {ACTIVE_OBJECT_TYPE_CUBE, -300, -300},  // the bounce is the puck's alone
    };
    for (const case_t& c : cases) {
        active_object* o = c.type == ACTIVE_OBJECT_TYPE_PUCK ? engine->create_active_puck(0, 0.45f, 0, 2, 1, PUCK_MASS)
                                                             : engine->create_active_cube(0, 0.45f, 0, 3, 1, 3, PUCK_MASS);
        physics->process();
        ASSERT_GT(records_with(o->_physics_object->collisions_first, COLLISION_GROUP_GROUND), 0);
        dBodySetAngularVel(body(o), 1, 2, 3);
        set_velocity(o, 10, c.vy, 0);
        o->perform();
        const dReal* v = dBodyGetLinearVel(body(o));
        EXPECT_NEAR(v[1], c.expected_vy, 1e-9) << c.vy;
        EXPECT_NEAR(dBodyGetAngularVel(body(o))[1], c.expected_vy > 0 ? 1.8 : 2.0, 1e-9) << c.vy;
        o->unload();
    }

    // Dropped from above, the puck comes back up off the ice.
    active_object* puck = engine->create_active_puck(0, 40, 0, 2, 1, PUCK_MASS);
    set_velocity(puck, 0, -600, 0);
    double lowest_vy = 0, highest_vy_after = 0;
    bool bounced = false;
    for (int i = 0; i < 400; ++i) {
        ticks(1);
        const double vy = dBodyGetLinearVel(body(puck))[1];
        lowest_vy = std::min(lowest_vy, vy);
        if (puck->on_ground) bounced = true;
        if (bounced) highest_vy_after = std::max(highest_vy_after, vy);
    }
    EXPECT_LT(lowest_vy, -200);
    EXPECT_GT(highest_vy_after, 100);
}

TEST_F(pucks, extra_downward_force_only_in_the_air_without_a_recent_stick)
{
    engine->create_client();
    // stick_age: -1 no stick touch; otherwise the measured tick is that many
    // ticks after the one in which the stick touched (0: the same tick).
    struct case_t { const char* what; bool in_air; int stick_age; bool pulled; };
    const case_t cases[] = {
        {"resting on the ice", false, -1, false},
        {"in the air, never touched", true, -1, true},
        {"in the air, stick this tick", true, 0, false},
        {"in the air, stick three ticks ago", true, 3, false},
        {"in the air, stick four ticks ago", true, 4, true},
    };
    for (const case_t& c : cases) {
        active_object* puck = c.in_air ? engine->create_active_puck(0, 300, 0, 2, 1, PUCK_MASS) : puck_on_ice();
        if (c.in_air) physics->process();
        auto measure_next_perform = [&] {
            dBodySetForce(body(puck), 0, 0, 0);
            puck->perform();
            return dBodyGetForce(body(puck))[1];
        };
        double force = 0;
        if (c.stick_age >= 0) {
            physics_object* stick = stick_of(1, 0, 300, 0);
            physics->process();
            if (c.stick_age == 0) force = measure_next_perform();
            else puck->perform();
            stick->unload();
            for (int i = 1; i < c.stick_age; ++i) {
                lift(puck);
                puck->perform();
            }
            if (c.stick_age > 0) {
                lift(puck);
                force = measure_next_perform();
            }
        } else {
            force = measure_next_perform();
        }
        EXPECT_NEAR(force, c.pulled ? PUCK_MASS * -10590.0 : 0.0, 1e-3) << c.what;
        puck->unload();
    }
}

TEST_F(pucks, on_ground_holds_for_three_steps_after_leaving_the_ice)
{
    active_object* puck = puck_on_ice();
    puck->perform();
    ASSERT_TRUE(puck->on_ground);
    const bool expected[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i) {
        lift(puck);
        puck->perform();
        EXPECT_EQ(puck->on_ground, expected[i]) << "step " << i + 1;
        EXPECT_EQ(puck->steps_without_ground, i + 1);
    }
    // Back on the ice it is grounded at once.
    puck->_physics_object->set_position(0, 0.45f, 0);
    physics->process();
    puck->perform();
    EXPECT_TRUE(puck->on_ground);
    EXPECT_EQ(puck->steps_without_ground, 0);
}

TEST_F(pucks, speed_limit_trims_both_horizontal_components)
{
    struct case_t { double vx, vz, factor; };
    const case_t cases[] = {
        {5000, 0, 1.0},
        {7000, 100, 0.996},
        {-7000, 100, 0.996},
        {7000, 7000, 0.996 * 0.996},       // both tests on vx... then vz: still above after one trim
        {100, -8000, 0.996},
    };
    for (const case_t& c : cases) {
        active_object* puck = engine->create_active_puck(0, 300, 0, 2, 1, PUCK_MASS);
        physics->process();
        set_velocity(puck, c.vx, 5, c.vz);
        puck->perform();
        const dReal* v = dBodyGetLinearVel(body(puck));
        EXPECT_NEAR(v[0], c.vx * c.factor, 1e-6) << c.vx << "," << c.vz;
        EXPECT_NEAR(v[2], c.vz * c.factor, 1e-6) << c.vx << "," << c.vz;
        EXPECT_DOUBLE_EQ(v[1], 5.0);
        puck->unload();
    }
}

TEST_F(pucks, a_puck_the_solver_flings_is_put_back_where_it_was_at_rest)
{
    // A velocity far past any shot's, or a pose or velocity that is not a
    // number, is the solver's fault: the puck goes back to where it was
    // before that step, flat and still. A hard shot (trimmed by the speed
    // limit) flies on.
    const double nan = std::nan("");
    struct case_t {
        const char* what;
        double vx, vy, vz;
        double px;  // where the step left it (x)
        bool put_back;
    };
    const case_t cases[] = {
        {"a hard shot", 7000, 0, 100, 12, false},
        {"flung straight up", 0, 80000, 0, 12, true},
        {"flung along the ice", 30000, 0, 0, 12, true},
        {"a velocity that is not a number", nan, 0, 0, 12, true},
        {"a place that is not a number", 100, 0, 0, nan, true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        active_object* puck = engine->create_active_puck(40, 300, -20, 2, 1, PUCK_MASS);
        physics->process();
        puck->perform();  // holds where it is now
        const float was_x = puck->x, was_y = puck->y, was_z = puck->z;
        // The step that went wrong: moved on, tipped and spinning.
        dBodySetPosition(body(puck), c.px, 310, -20);
        dMatrix3 tipped;
        dRFromEulerAngles(tipped, 0.5, 0, 0.3);
        dBodySetRotation(body(puck), tipped);
        dBodySetAngularVel(body(puck), 3, 0, 0);
        set_velocity(puck, c.vx, c.vy, c.vz);
        puck->perform();
        const dReal* p = dBodyGetPosition(body(puck));
        const dReal* v = dBodyGetLinearVel(body(puck));
        const dReal* r = dBodyGetRotation(body(puck));
        if (c.put_back) {
            EXPECT_FLOAT_EQ(p[0], was_x);
            EXPECT_FLOAT_EQ(p[1], was_y);
            EXPECT_FLOAT_EQ(p[2], was_z);
            EXPECT_EQ(v[0], 0.0);
            EXPECT_EQ(v[1], 0.0);
            EXPECT_EQ(v[2], 0.0);
            EXPECT_EQ(dBodyGetAngularVel(body(puck))[0], 0.0);
            EXPECT_DOUBLE_EQ(r[0], 1.0);  // lying flat again
            EXPECT_DOUBLE_EQ(r[5], 1.0);
            EXPECT_FLOAT_EQ(puck->x, was_x);
        } else {
            EXPECT_DOUBLE_EQ(p[0], c.px);
            EXPECT_NEAR(v[0], c.vx * 0.996, 1e-6);
            EXPECT_FLOAT_EQ(puck->x, static_cast<float>(c.px));
        }
        puck->unload();
    }
}

TEST_F(pucks, stick_touches_build_the_toucher_history)
{
    for (int i = 0; i < 9; ++i) engine->create_client();  // ids 1..9
    active_object* puck = engine->create_active_puck(0, 300, 0, 2, 1, PUCK_MASS);
    physics->process();
    // Touches in this order of steps, with steps without a touch between;
    // the history after each one.
    struct touch_t { int owner; int t1, t2, t3; };
    const touch_t touches[] = {{5, 5, 0, 0}, {5, 5, 0, 0}, {7, 7, 5, 0}, {9, 9, 7, 5}};
    for (const touch_t& touch : touches) {
        const int owner = touch.owner;
        for (int gap = 0; gap < 2; ++gap) {
            lift(puck);
            puck->perform();
        }
        physics_object* stick = stick_of(owner, 0, 300, 0);
        puck->_physics_object->set_position(0, 300, 0);
        physics->process();
        // An airborne puck touched only by a stick still registers it.
        ASSERT_EQ(puck->_physics_object->collisions_first.size(), 0u);
        ASSERT_GT(records_with(puck->_physics_object->collisions_second, COLLISION_GROUP_PLAYER_TOOL), 0);
        puck->perform();
        EXPECT_TRUE(puck->stick_touching);
        EXPECT_EQ(puck->last_stick_id, owner);
        EXPECT_EQ(puck->toucher_1, touch.t1) << owner;
        EXPECT_EQ(puck->toucher_2, touch.t2) << owner;
        EXPECT_EQ(puck->toucher_3, touch.t3) << owner;
        stick->unload();
    }
    EXPECT_EQ(puck->toucher_1, 9);
    EXPECT_EQ(puck->toucher_2, 7);
    EXPECT_EQ(puck->toucher_3, 5);

    // A stick whose owner is not a known client.
    physics_object* stranger = stick_of(42, 0, 300, 0);
    puck->_physics_object->set_position(0, 300, 0);
    physics->process();
    puck->perform();
    EXPECT_EQ(puck->last_stick_id, 42);
    EXPECT_EQ(puck->toucher_1, 9);
    EXPECT_EQ(puck->toucher_2, 7);
    EXPECT_EQ(puck->toucher_3, 5);
    stranger->unload();
}

TEST_F(pucks, a_blade_on_a_turned_rim_box_is_a_touch)
{
    // The turned rim boxes stand out past the main box (about 2.2 to 2.45
    // units from the centre against 1.75): a blade resting on such a corner
    // touches the puck, carries it along, and gets the credit for a goal.
    engine->create_client();
    engine->create_client();
    active_object* puck = engine->create_active_puck(0, 300, 0, 2, 1, PUCK_MASS);
    physics->process();
    lift(puck);
    puck->perform();
    ASSERT_FALSE(puck->stick_touching);

    physics_object* blade = physics->create_cube(2.5f, 300, 0, 1, 3, 6, 0);
    blade->collision_group = COLLISION_GROUP_PLAYER_TOOL;
    blade->collision_group_id = 2;
    blade->set_space(physics->space_player_tools);
    puck->_physics_object->set_position(0, 300, 0);
    physics->process();
    ASSERT_EQ(records_with(puck->_physics_object->collisions_second, COLLISION_GROUP_PLAYER_TOOL), 0);
    puck->perform();
    EXPECT_TRUE(puck->stick_touching);
    EXPECT_EQ(puck->last_stick_id, 2);
    EXPECT_EQ(puck->toucher_1, 2);
    blade->unload();
}

namespace {

class puck_sounds : public pucks {
protected:
    physics_object* wall_of(int child_group, int collision_group = COLLISION_GROUP_ENVIRONMENT)
    {
        physics_object* wall = physics->create_cube(50.4f, 10, -20.7f, 2, 20, 40, 0);
        wall->collision_group = collision_group;
        wall->child_group = child_group;
        wall->set_space(collision_group == COLLISION_GROUP_NETS ? physics->space_nets : physics->space_environment);
        return wall;
    }

    // Pushes the puck 0.5 units into the wall at x = 49.4 and steps, so the
    // next perform reads a deep enough contact; `ms` passes first.
    void hit(active_object* puck, int ms)
    {
        fake_now += ms;
        puck->_physics_object->set_position(49.4f - 1.75f + 0.5f, 0.5f, -20);
        set_velocity(puck, 0, 0, 0);
        const dQuaternion upright = {1, 0, 0, 0};
        dBodySetQuaternion(body(puck), upright);
        physics->process();
        puck->perform();
    }

    void quiet(active_object* puck, int ms)
    {
        fake_now += ms;
        lift(puck);
        puck->perform();
    }

    std::vector<int> sound_slots()
    {
        std::vector<int> slots;
        for (const game_action* a : engine->game_actions)
            if (a->type == GAME_ACTION_TYPE_3D_SOUND) slots.push_back(a->param_0);
        return slots;
    }
};

}  // namespace

TEST_F(puck_sounds, boards_and_glass_sound_at_the_wall_position)
{
    struct case_t { int child_group; std::vector<int> slots; };
    const case_t cases[] = {
        {ENVIRONMENT_CHILD_GROUP_BOARDS, {GAME_SOUND_PUCK_BOARDS}},
        {ENVIRONMENT_CHILD_GROUP_GLASS, {GAME_SOUND_PUCK_GLASS}},
        {3, {}},
    };
    for (const case_t& c : cases) {
        physics_object* wall = wall_of(c.child_group);
        active_object* puck = engine->create_active_puck(0, 300, 0, 2, 1, PUCK_MASS);
        hit(puck, 1000);
        EXPECT_EQ(sound_slots(), c.slots) << c.child_group;
        if (!c.slots.empty()) {
            const game_action* a = engine->game_actions[0];
            EXPECT_EQ(a->param_4, 1);
            EXPECT_EQ(a->param_5, 50);   // wall position, truncated
            EXPECT_EQ(a->param_6, 10);
            EXPECT_EQ(a->param_7, -20);
        }
        EXPECT_EQ(puck->sound_quiet_steps, 4);  // set to 5, then counted down once
        clear_actions();
        puck->unload();
        wall->unload();
    }
}

TEST_F(puck_sounds, board_sounds_are_throttled_by_time_and_by_the_quiet_counter)
{
    wall_of(ENVIRONMENT_CHILD_GROUP_BOARDS);
    active_object* puck = engine->create_active_puck(0, 300, 0, 2, 1, PUCK_MASS);
    hit(puck, 1000);
    ASSERT_EQ(sound_slots().size(), 1u);
    clear_actions();

    // Pressed against the boards, each hit restarts the quiet counter.
    for (int i = 0; i < 10; ++i) hit(puck, 300);
    EXPECT_TRUE(sound_slots().empty());

    // A hit silences the four ticks after it: three quiet ticks are not
    // enough, after four the next hit sounds.
    for (int i = 0; i < 3; ++i) quiet(puck, 0);
    hit(puck, 300);
    EXPECT_TRUE(sound_slots().empty());
    for (int i = 0; i < 4; ++i) quiet(puck, 0);
    EXPECT_EQ(puck->sound_quiet_steps, 0);
    hit(puck, 0);
    EXPECT_EQ(sound_slots().size(), 1u);
    clear_actions();

    // Quiet counter run down, but only 200 ms since the last sound.
    for (int i = 0; i < 4; ++i) quiet(puck, 0);
    hit(puck, 200);
    EXPECT_TRUE(sound_slots().empty());
    for (int i = 0; i < 4; ++i) quiet(puck, 0);
    hit(puck, 1);
    EXPECT_EQ(sound_slots().size(), 1u);
}

TEST_F(puck_sounds, posts_sound_every_hundred_milliseconds_and_netting_never)
{
    physics_object* post = wall_of(NET_CHILD_GROUP_POSTS, COLLISION_GROUP_NETS);
    active_object* puck = engine->create_active_puck(0, 300, 0, 2, 1, PUCK_MASS);
    hit(puck, 1000);
    ASSERT_EQ(sound_slots(), std::vector<int>{GAME_SOUND_PUCK_POST});
    // The post sound is played on the spot; the queued action carries no position.
    const game_action* a = engine->game_actions[0];
    EXPECT_EQ(a->param_4, 0);
    EXPECT_EQ(a->param_5, 0);
    EXPECT_EQ(puck->sound_quiet_steps, 0);
    clear_actions();
    hit(puck, 100);
    EXPECT_TRUE(sound_slots().empty());
    hit(puck, 1);
    EXPECT_EQ(sound_slots().size(), 1u);
    clear_actions();

    post->child_group = NET_CHILD_GROUP_NET;
    hit(puck, 1000);
    EXPECT_TRUE(sound_slots().empty());
}

TEST_F(pucks, unload_releases_everything_and_clear_empties_the_registry)
{
    const size_t before = physics->objects.size();
    active_object* puck = engine->create_active_puck(0, 10, 0, 2, 1, PUCK_MASS);
    engine->create_active_sphere(0, 10, 20, 2, 1);
    EXPECT_EQ(physics->objects.size(), before + 7);
    puck->unload();
    EXPECT_EQ(physics->objects.size(), before + 1);
    ASSERT_EQ(engine->active_objects.size(), 1u);
    engine->create_active_cube(0, 10, 40, 2, 2, 2, 1);
    engine->clear_active_objects();
    EXPECT_TRUE(engine->active_objects.empty());
    EXPECT_EQ(physics->objects.size(), before);
    physics->process();
}

TEST_F(pucks, refused_sizes_leave_an_object_without_a_body_that_still_ticks)
{
    active_object* bad = engine->create_active_puck(0, 10, 0, -2, 1, PUCK_MASS);
    active_object* flat = engine->create_active_cube(0, 10, 0, 0, 2, 2, 1);
    active_object* still = engine->create_active_puck(0, 0.45f, 0, 2, 1, 0);  // static puck
    EXPECT_EQ(bad->_physics_object, nullptr);
    EXPECT_EQ(flat->_physics_object, nullptr);
    ASSERT_NE(still->_physics_object, nullptr);
    EXPECT_EQ(still->_physics_object->body, nullptr);
    EXPECT_EQ(still->extra_parts.size(), 5u);
    ticks(5);
    EXPECT_EQ(engine->active_objects.size(), 3u);
    engine->clear_active_objects();
}

TEST_F(pucks, skaters_forget_an_unloaded_object)
{
    active_object* puck = engine->create_active_puck(0, 10, 0, 2, 1, PUCK_MASS);
    active_object* ball = engine->create_active_sphere(0, 10, 20, 2, 1);
    player* watching_puck = new player();
    player* watching_ball = new player();
    for (player* p : {watching_puck, watching_ball}) {
        p->game = &app;
        p->id = ++engine->next_player_id;
        engine->players.push_back(p);
    }
    watching_puck->target_object = puck;
    watching_ball->target_object = ball;
    puck->unload();
    EXPECT_EQ(watching_puck->target_object, nullptr);
    EXPECT_EQ(watching_ball->target_object, ball);
    engine->clear_active_objects();
    EXPECT_EQ(watching_ball->target_object, nullptr);
}
