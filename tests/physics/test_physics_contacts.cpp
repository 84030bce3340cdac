// Which pairs meet, what their contacts leave behind, and how bodies behave
// under the contact rules.

#include <cmath>

#include "physics_fixture.h"

using physics_contacts = physics_fixture;

namespace {

bool touched(const physics_object* o)
{
    return !o->collisions_first.empty() || !o->collisions_second.empty();
}

// Every record of a step comes in a pair: on the first object with the
// second as `other`, and the mirror record on the second object.
void expect_paired_records(const physics_object* first, const physics_object* second)
{
    ASSERT_FALSE(first->collisions_first.empty());
    EXPECT_LE(first->collisions_first.size(), 3u);
    ASSERT_EQ(first->collisions_first.size(), second->collisions_second.size());
    for (std::size_t i = 0; i < first->collisions_first.size(); ++i) {
        EXPECT_EQ(first->collisions_first[i]->other, second);
        EXPECT_EQ(second->collisions_second[i]->other, first);
        EXPECT_GT(first->collisions_first[i]->depth, 0.0f);
        EXPECT_FLOAT_EQ(first->collisions_first[i]->depth, second->collisions_second[i]->depth);
    }
}

}  // namespace

TEST_F(physics_contacts, same_group_and_owner_never_touch)
{
    struct owner_case {
        dSpaceID physics_instance::*space;
        int group_a, id_a, group_b, id_b;
        bool contact;
    };
    const owner_case cases[] = {
        {&physics_instance::space_players, COLLISION_GROUP_PLAYER, 7, COLLISION_GROUP_PLAYER, 7, false},
        {&physics_instance::space_players, COLLISION_GROUP_PLAYER, 7, COLLISION_GROUP_PLAYER, 8, true},
        {&physics_instance::space_players, COLLISION_GROUP_PLAYER, -1, COLLISION_GROUP_PLAYER, -1, true},
        {&physics_instance::space_active_objects, COLLISION_GROUP_ACTIVE_OBJECT, 4, COLLISION_GROUP_ACTIVE_OBJECT, 4,
         false},
        {&physics_instance::space_default, COLLISION_GROUP_NONE, 2, COLLISION_GROUP_GROUND, 2, true},
    };
    for (const owner_case& c : cases) {
        start();
        physics_object* a = physics->create_sphere(0, 10, 0, 1, 1);
        physics_object* b = physics->create_sphere(0.5f, 10.5f, 0, 1, 1);
        a->collision_group = c.group_a;
        a->collision_group_id = c.id_a;
        b->collision_group = c.group_b;
        b->collision_group_id = c.id_b;
        a->set_space(physics->*c.space);
        b->set_space(physics->*c.space);
        physics->process();
        SCOPED_TRACE(testing::Message() << c.group_a << "/" << c.id_a << " vs " << c.group_b << "/" << c.id_b);
        EXPECT_EQ(touched(a), c.contact);
        EXPECT_EQ(touched(b), c.contact);
        if (c.contact) {
            // Within one space the order is the space's own.
            if (!a->collisions_first.empty())
                expect_paired_records(a, b);
            else
                expect_paired_records(b, a);
        }
        stop();
    }
}

TEST_F(physics_contacts, jointed_bodies_never_touch)
{
    for (int type : {physics_joint_type_ball, physics_joint_type_amotor}) {
        start();
        physics->set_gravity(0, 0, 0);
        physics_object* a = physics->create_sphere(0, 0, 0, 1, 1);
        physics_object* b = physics->create_sphere(0.5f, 0, 0, 1, 1);
        a->collision_group_id = 1;
        b->collision_group_id = 2;
        physics_joint* joint = type == physics_joint_type_ball ? physics->create_ball(0.25f, 0, 0, a, b)
                                                               : physics->create_amotor(a, b);
        ASSERT_NE(joint, nullptr);
        steps(3);
        EXPECT_FALSE(touched(a)) << "joint type " << type;
        EXPECT_FALSE(touched(b)) << "joint type " << type;
        // Without the joint the same pair does touch.
        joint->unload();
        physics->process();
        EXPECT_TRUE(touched(a)) << "joint type " << type;
        stop();
    }
}

TEST_F(physics_contacts, engine_switches_let_sticks_and_pucks_reach_skaters)
{
    struct switch_case {
        int mover_group;
        dSpaceID physics_instance::*mover_space;
        bool with_engine;
        bool tools_on;
        bool objects_on;
        bool contact;
    };
    const auto tools = &physics_instance::space_player_tools;
    const auto actives = &physics_instance::space_active_objects;
    const switch_case cases[] = {
        {COLLISION_GROUP_PLAYER_TOOL, tools, false, false, false, false},
        {COLLISION_GROUP_PLAYER_TOOL, tools, true, false, true, false},
        {COLLISION_GROUP_PLAYER_TOOL, tools, true, true, false, true},
        {COLLISION_GROUP_ACTIVE_OBJECT, actives, false, false, false, false},
        {COLLISION_GROUP_ACTIVE_OBJECT, actives, true, true, false, false},
        {COLLISION_GROUP_ACTIVE_OBJECT, actives, true, false, true, true},
    };
    for (const switch_case& c : cases) {
        start(match_role::server);
        if (c.with_engine) {
            engine().tool_player_collisions = c.tools_on;
            engine().active_object_player_collisions = c.objects_on;
        }
        // Same owner id on purpose: stick and spheres are in different
        // groups, so a skater's own stick reaches its own body.
        physics_object* mover = physics->create_cube(0, 10, 0, 1, 4, 1, 1);
        mover->collision_group = c.mover_group;
        mover->collision_group_id = 1;
        mover->set_space(physics->*c.mover_space);
        physics_object* skater = physics->create_sphere(0, 10.5f, 0, 1, 10);
        skater->collision_group = COLLISION_GROUP_PLAYER;
        skater->collision_group_id = 1;
        skater->set_space(physics->space_players);
        physics->process();
        SCOPED_TRACE(testing::Message() << "group " << c.mover_group << " tools " << c.tools_on << " objects "
                                        << c.objects_on);
        EXPECT_EQ(touched(mover), c.contact);
        if (c.contact) expect_paired_records(mover, skater);  // the mover's space comes first
        match.close_engine(false);
        stop();
    }
}

TEST_F(physics_contacts, records_live_from_one_step_to_the_next)
{
    start();
    physics->set_gravity(0, 0, 0);
    physics_object* fixed = physics->create_sphere(0, 0, 0, 1, 0);
    physics_object* ball = physics->create_sphere(1.5f, 0, 0, 1, 1);
    physics->process();
    ASSERT_TRUE(touched(ball));
    const std::size_t per_step = ball->collisions_first.size() + ball->collisions_second.size();
    // Still readable after the step, unchanged by reading.
    EXPECT_EQ(ball->collisions_first.size() + ball->collisions_second.size(), per_step);
    // Records do not pile up while the contact lasts...
    ball->set_position(1.5f, 0, 0);
    dBodySetLinearVel(ball->body, 0, 0, 0);
    physics->process();
    EXPECT_EQ(ball->collisions_first.size() + ball->collisions_second.size(), per_step);
    // ...and are gone after the first step without contact.
    ball->set_position(10, 0, 0);
    physics->process();
    EXPECT_FALSE(touched(ball));
    EXPECT_FALSE(touched(fixed));
}

TEST_F(physics_contacts, dropped_box_comes_to_rest_on_ground_plane)
{
    start();
    physics->create_plane(0, 1, 0, 0);
    physics_object* box = physics->create_cube(0, 5, 0, 2, 2, 2, 1);
    steps(4000);  // 3 simulated seconds
    const dReal* v = dBodyGetLinearVel(box->body);
    EXPECT_NEAR(body_y(box), 1.0, 0.05);  // half its height above the plane
    EXPECT_LT(std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]), 1.0);
    EXPECT_TRUE(touched(box));
}

TEST_F(physics_contacts, puck_glides_on_ice_and_stops_at_the_boards)
{
    start();
    physics_object* ice = physics->create_plane(0, 1, 0, 0);
    ice->collision_group = COLLISION_GROUP_GROUND;
    ice->set_space(physics->space_ground);
    const float wall_face = 60.0f;
    physics_object* boards = physics->create_cube(wall_face + 2, 5, 0, 4, 10, 40, 0);
    boards->collision_group = COLLISION_GROUP_ENVIRONMENT;
    boards->set_space(physics->space_environment);
    physics_object* puck = physics->create_cube(0, 0.5f, 0, 1.75f, 1, 1.75f, 0.01f);
    puck->collision_group = COLLISION_GROUP_ACTIVE_OBJECT;
    puck->collision_group_id = 1;
    puck->set_space(physics->space_active_objects);

    // A light puck: the puck-on-ice contact is soft enough that a heavy one
    // would sink well into the ice. Settle on the ice, then push it towards
    // the boards.
    steps(500);
    ASSERT_FALSE(puck->collisions_first.empty());
    EXPECT_EQ(puck->collisions_first[0]->other, ice);
    EXPECT_NEAR(body_y(puck), 0.5, 0.2);
    const dReal speed = 100.0;
    dBodySetLinearVel(puck->body, speed, 0, 0);
    physics->process();
    const double x0 = dBodyGetPosition(puck->body)[0];
    steps(400);  // 0.3 s: 30 units, still short of the boards
    // Frictionless ice: the speed along the ice is kept.
    EXPECT_NEAR(dBodyGetLinearVel(puck->body)[0], speed, 1.0);
    EXPECT_NEAR(dBodyGetPosition(puck->body)[0] - x0, speed * 400 * STEP_SIZE, 1.0);
    EXPECT_NEAR(body_y(puck), 0.5, 0.2);

    bool hit_boards = false;
    double furthest = 0.0;
    for (int i = 0; i < 2000; ++i) {
        physics->process();
        for (const physics_collision* r : puck->collisions_first) hit_boards |= r->other == boards;
        furthest = std::fmax(furthest, dBodyGetPosition(puck->body)[0]);
    }
    EXPECT_TRUE(hit_boards);
    // Stopped by the boards: never through them, sent back slower than it came.
    EXPECT_LT(furthest + 0.875, wall_face + 0.5);
    const dReal vx = dBodyGetLinearVel(puck->body)[0];
    EXPECT_LT(vx, 0.0);
    EXPECT_GT(vx, -speed);
}

TEST_F(physics_contacts, goal_volume_records_a_box_passing_through)
{
    start();
    physics->set_gravity(0, 0, 0);
    physics_object* goal = physics->create_cube(20, 0, 0, 6, 6, 6, 0);
    goal->collision_group = COLLISION_GROUP_GOALS;
    goal->collision_group_id = 3;
    goal->set_space(physics->space_goals);
    physics_object* puck = physics->create_cube(0, 0, 0, 1, 1, 1, 1);
    puck->collision_group = COLLISION_GROUP_ACTIVE_OBJECT;
    puck->set_space(physics->space_active_objects);
    const dReal speed = 100.0;
    dBodySetLinearVel(puck->body, speed, 0, 0);

    int overlapping_steps = 0;
    int recorded_steps = 0;
    for (int i = 0; i < 600; ++i) {  // 45 units of travel: in, through and out
        const double x = dBodyGetPosition(puck->body)[0];
        physics->process();
        // Position before the step decides the contact of this step.
        if (std::fabs(x - 20.0) < 3.0 + 0.5 - 0.01) {
            ++overlapping_steps;
            if (!puck->collisions_first.empty() && puck->collisions_first[0]->other == goal &&
                !goal->collisions_second.empty() && goal->collisions_second[0]->other == puck)
                ++recorded_steps;
        }
    }
    EXPECT_GT(overlapping_steps, 50);
    EXPECT_EQ(recorded_steps, overlapping_steps);
    EXPECT_GT(dBodyGetPosition(puck->body)[0], 30.0);  // came out the far side
    EXPECT_NEAR(dBodyGetLinearVel(puck->body)[0], speed, 0.5);
}

TEST_F(physics_contacts, exactly_overlapping_shapes_do_not_poison_the_world)
{
    // A mod dropped these on top of each other: a sphere centred on a box
    // corner and a cylinder at the same point. Such pairs can produce
    // contact points without a direction, which must never reach the solver.
    start(match_role::server);
    physics_object* crate = physics->create_cube(1, 1, 1, 2, 2, 2, 3);
    physics_object* bead = physics->create_sphere(2, 2, 2, 1, 1);
    physics_object* can = physics->create_cylinder(2, 2, 2, 1, 2, 1);
    for (physics_object* o : {crate, bead, can}) {
        ASSERT_NE(o, nullptr);
        o->collision_group = COLLISION_GROUP_ACTIVE_OBJECT;
        o->set_space(physics->space_active_objects);
    }
    for (int i = 0; i < 50; ++i) physics->process();
    for (physics_object* o : {crate, bead, can}) {
        const dReal* p = dBodyGetPosition(o->body);
        const dReal* q = dBodyGetQuaternion(o->body);
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(p[k])) << o->id;
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(q[k])) << o->id;
    }
}

TEST_F(physics_contacts, a_space_of_fixed_scenery_is_not_tested_against_itself)
{
    // Overlapping wall pieces of a rounded rink share a space; with nothing
    // in it that moves, testing it against itself every step costs only time.
    start(match_role::server);
    physics_object* a = physics->create_cube(0, 0, 0, 10, 10, 10, 0);
    physics_object* b = physics->create_cube(4, 0, 0, 10, 10, 10, 0);
    for (physics_object* o : {a, b}) {
        o->collision_group = COLLISION_GROUP_BOUNDARY;
        o->set_space(physics->space_boundary);
    }
    physics->process();
    EXPECT_FALSE(touched(a));
    EXPECT_FALSE(touched(b));

    // A moving box in the same space still meets them.
    physics_object* mover = physics->create_cube(2, 0, 0, 2, 2, 2, 1);
    mover->collision_group = COLLISION_GROUP_BOUNDARY;
    mover->set_space(physics->space_boundary);
    physics->process();
    EXPECT_TRUE(touched(mover));
}

// Between two spaces every pair is tested, static or not: the goal and
// trigger rules read the records of an object without mass as well.
TEST_F(physics_contacts, static_pairs_between_spaces_leave_records)
{
    const struct {
        const char* name;
        dSpaceID physics_instance::*volume_space;
        int volume_group;
    } cases[] = {
        {"goal volume", &physics_instance::space_goals, COLLISION_GROUP_GOALS},
        {"trigger", &physics_instance::space_triggers, COLLISION_GROUP_TRIGGER},
        {"boards", &physics_instance::space_environment, COLLISION_GROUP_ENVIRONMENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(match_role::server);
        physics_object* volume = physics->create_cube(0, 10, 0, 20, 20, 20, 0);
        volume->collision_group = c.volume_group;
        volume->set_space(physics->*c.volume_space);
        physics_object* object = physics->create_cube(0, 10, 0, 4, 4, 4, 0);
        object->collision_group = COLLISION_GROUP_ACTIVE_OBJECT;
        object->set_space(physics->space_active_objects);
        physics->process();
        expect_paired_records(object, volume);
        stop();
    }
}
