// The world's lifecycle, creation of objects, materials and joints, roles,
// gravity, refused sizes, angle helpers and determinism.

#include <cmath>
#include <limits>
#include <numbers>

#include "common/helpers.h"
#include "physics_fixture.h"

using physics_world = physics_fixture;

// Every factory refuses by returning null until initialize has run, and again once deinitialize
// has. The idle instance does have a game, so the missing initialisation alone must be what makes
// it inert.
TEST_F(physics_world, inert_until_initialised_and_after_deinitialise)
{
    physics_instance idle;
    idle.game = &app;
    EXPECT_EQ(idle.create_cube(0, 0, 0, 1, 1, 1, 1), nullptr);
    EXPECT_EQ(idle.create_sphere(0, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(idle.create_cylinder(0, 0, 0, 1, 1, 1), nullptr);
    EXPECT_EQ(idle.create_plane(0, 1, 0, 0), nullptr);
    EXPECT_EQ(idle.create_material(), nullptr);
    // Stepping an uninitialised world must be a no-op that does not even count: step_count stays
    // 0.
    idle.process();
    EXPECT_EQ(idle.step_count, 0u);
    // False reports that there was nothing to shut down.
    EXPECT_FALSE(idle.deinitialize());

    start();
    physics->create_cube(0, 5, 0, 1, 1, 1, 1);
    // Capture starts after start and create_cube, so the string holds the shutdown output alone
    // and can be compared whole.
    testing::internal::CaptureStdout();
    physics->deinitialize();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "===============================\nDe-Initializing Physics...\n===============================\n");
    // The instance outlives its world: its fields are still readable here, and both registries,
    // which held the cube and the default material, must be empty.
    EXPECT_FALSE(physics->initialized);
    EXPECT_TRUE(physics->objects.empty());
    EXPECT_TRUE(physics->materials.empty());
    EXPECT_EQ(physics->create_cube(0, 0, 0, 1, 1, 1, 1), nullptr);
}

TEST_F(physics_world, initialise_prints_banner_and_role)
{
    // The role's number follows the banner on a line of its own. The comparison is of the whole
    // output, so any extra line printed by initialize fails the test.
    const struct {
        int role;
        const char* expected;
    } cases[] = {
        {-1, "===============================\nInitializing Physics...\n===============================\n-1\n"},
        {0, "===============================\nInitializing Physics...\n===============================\n0\n"},
        {1, "===============================\nInitializing Physics...\n===============================\n1\n"},
    };
    for (const auto& c : cases) {
        start(match_role::from_value(c.role));
        EXPECT_EQ(init_output, c.expected);
        // Asserted rather than expected, because the lines below dereference default_material.
        ASSERT_TRUE(physics->initialized);
        ASSERT_NE(physics->default_material, nullptr);
        EXPECT_EQ(physics->default_material->mode, 20);
        stop();
    }
}

// Only a mass above zero gives an object a dynamics body. Zero and negative masses both give bare
// geometry with a null body, which collides but never moves.
TEST_F(physics_world, mass_decides_static_or_dynamic)
{
    start();
    struct shape_case {
        const char* name;
        float mass;
        bool dynamic;
    };
    const shape_case cases[] = {{"box", 2.0f, true}, {"box", 0.0f, false}, {"box", -3.0f, false},
                                {"sphere", 2.0f, true}, {"sphere", 0.0f, false}, {"sphere", -1.0f, false},
                                {"cylinder", 2.0f, true}, {"cylinder", 0.0f, false}, {"cylinder", -1.0f, false}};
    // The stored pointers refer to elements of the local array above, which outlives this vector.
    std::vector<std::pair<const shape_case*, physics_object*>> made;
    for (const shape_case& c : cases) {
        physics_object* o = nullptr;
        // The nine shapes land at x = 0, 10, 20 and so on up to 80. None is wider than 3 units, so
        // gravity is the only thing that can move them.
        const float x = static_cast<float>(made.size()) * 10.0f;  // apart: no contacts
        if (std::string(c.name) == "box") o = physics->create_cube(x, 50, 0, 1, 2, 3, c.mass);
        if (std::string(c.name) == "sphere") o = physics->create_sphere(x, 50, 0, 1, c.mass);
        if (std::string(c.name) == "cylinder") o = physics->create_cylinder(x, 50, 0, 1, 2, c.mass);
        ASSERT_NE(o, nullptr);
        made.emplace_back(&c, o);
    }
    // Some steps must pass before the height check, since static and dynamic objects all start at
    // y = 50.
    steps(20);
    for (const auto& [c, o] : made) {
        SCOPED_TRACE(std::string(c->name) + " mass " + std::to_string(c->mass));
        EXPECT_EQ(o->body != nullptr, c->dynamic);
        // The mass is kept as it was passed, so a static object made with -3 still reports -3.
        EXPECT_FLOAT_EQ(o->mass, c->mass);
        EXPECT_EQ(o->material, physics->default_material);
        EXPECT_EQ(o->collision_group, COLLISION_GROUP_NONE);
        EXPECT_EQ(o->collision_group_id, -1);
        EXPECT_EQ(dGeomGetSpace(o->geom), physics->space_default);
        EXPECT_EQ(dGeomGetData(o->geom), o);
        EXPECT_EQ(o->visual, nullptr);  // no graphics layer
        // The height is read from the geometry because static objects have no body to ask.
        const double y = dGeomGetPosition(o->geom)[1];
        if (c->dynamic) {
            EXPECT_LT(y, 50.0);  // falls under gravity
        } else {
            // Exact equality is right here: nothing may write to a static position, so there is no
            // rounding to allow for.
            EXPECT_DOUBLE_EQ(y, 50.0);
        }
    }
    EXPECT_EQ(physics->step_count, 20u);
}

// Objects, materials and joints each count their ids separately, starting from 1. Unloading
// something does not give its number back.
TEST_F(physics_world, ids_start_at_one_and_are_never_reused)
{
    start();
    // The default material made by initialize is the first material.
    EXPECT_EQ(physics->default_material->id, 1);
    physics_object* a = physics->create_sphere(0, 0, 0, 1, 1);
    physics_object* b = physics->create_sphere(5, 0, 0, 1, 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->id, 1);
    EXPECT_EQ(b->id, 2);
    physics_joint* j = physics->create_ball(0, 0, 0, a, b);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->id, 1);
    EXPECT_EQ(j->type, physics_joint_type_ball);

    // The object goes first while the joint still connects it, so j must survive the loss of b and
    // remain valid for its own unload on the next line.
    b->unload();
    j->unload();
    // This material takes id 2 and is dropped at once, so the next one below must get 3, not 2
    // again.
    physics_material* m = physics->create_material();
    m->unload();
    // Planes share the object counter: a was 1 and b was 2, and b being gone does not free its
    // number.
    EXPECT_EQ(physics->create_plane(0, 1, 0, 0)->id, 3);
    EXPECT_EQ(physics->create_material()->id, 3);
    physics_object* c = physics->create_sphere(9, 0, 0, 1, 1);
    physics_joint* k = physics->create_amotor(a, c);
    ASSERT_NE(k, nullptr);
    // All joint types share one counter: the ball joint was 1, so the motor is 2.
    EXPECT_EQ(k->id, 2);
    EXPECT_EQ(k->type, physics_joint_type_amotor);
    // A new ODE angular motor starts in user mode, so this shows that create_amotor switches it to
    // Euler mode.
    EXPECT_EQ(dJointGetAMotorMode(k->joint), dAMotorEuler);
}

TEST_F(physics_world, unload_releases_and_leaves_registry)
{
    start();
    physics_object* keep = physics->create_cube(0, 0, 0, 1, 1, 1, 1);
    physics_object* gone = physics->create_cube(0, 0, 0, 1, 1, 1, 1);
    // The two cubes are identical in size and place, so the id is the only thing that tells which
    // one stayed registered.
    const int keep_id = keep->id;
    gone->unload();
    ASSERT_EQ(physics->objects.size(), 1u);
    EXPECT_EQ(physics->objects[0]->id, keep_id);
    // The geometry must leave its ODE space as well as the registry, or it would go on colliding
    // without an object behind it.
    EXPECT_EQ(dSpaceGetNumGeoms(physics->space_default), 1);

    // Not in any registry: only freed, the registries are untouched.
    (new physics_object())->unload();
    physics_material* stray_material = new physics_material();
    // The owner is set but the material was never registered, so unload has to search the registry
    // and cope with finding nothing.
    stray_material->owner = physics;
    stray_material->unload();
    physics_joint* stray_joint = new physics_joint();
    stray_joint->owner = physics;
    stray_joint->unload();
    EXPECT_EQ(physics->objects.size(), 1u);
    // The one material left is the default one made at start.
    EXPECT_EQ(physics->materials.size(), 1u);
    EXPECT_EQ(dSpaceGetNumGeoms(physics->space_default), 1);

    // An unloaded material never stays referenced by an object.
    physics_material* m = physics->create_material();
    // With keep now using m, unloading m must put the object back on the default material, or
    // keep->material would dangle.
    keep->set_material(m);
    m->unload();
    EXPECT_EQ(keep->material, physics->default_material);
}

TEST_F(physics_world, set_space_moves_between_spaces)
{
    start();
    physics_object* o = physics->create_sphere(0, 0, 0, 1, 1);
    // An ODE geometry belongs to one space at most, so each move must also take it out of the old
    // space. The counts below check that side.
    o->set_space(physics->space_players);
    EXPECT_EQ(dGeomGetSpace(o->geom), physics->space_players);
    EXPECT_EQ(dSpaceGetNumGeoms(physics->space_default), 0);
    o->set_space(physics->space_active_objects);
    EXPECT_EQ(dSpaceGetNumGeoms(physics->space_players), 0);
    EXPECT_EQ(dGeomGetSpace(o->geom), physics->space_active_objects);
    // A null space is ignored rather than taken as a request to leave: the object stays where it
    // was.
    o->set_space(nullptr);
    EXPECT_EQ(dGeomGetSpace(o->geom), physics->space_active_objects);
}

// The world receives the set gravity times 245 on each axis: -45 becomes -11025, 2 becomes 490 and
// -3 becomes -735. On the client the world's gravity is zero whatever was set.
TEST_F(physics_world, gravity_is_scaled_and_zero_on_client)
{
    const struct {
        int role;
        float set_before_start[3];
        dReal expected[3];
    } cases[] = {
        {-1, {0, -45, 0}, {0, -11025, 0}},  // the default
        {0, {0, -1, 0}, {0, -245, 0}},
        {-1, {2, 0, -3}, {490, 0, -735}},
        {1, {0, -45, 0}, {0, 0, 0}},
        {1, {5, -7, 1}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        app.network_type = match_role::from_value(c.role);
        // Built by hand instead of through start, because gravity has to be set between
        // construction and initialize.
        physics = new physics_instance();
        physics->game = &app;
        app.physics = physics;
        physics->set_gravity(c.set_before_start[0], c.set_before_start[1], c.set_before_start[2]);
        // The capture only keeps the start-up banner out of the test log; its text is thrown away.
        testing::internal::CaptureStdout();
        physics->initialize();
        testing::internal::GetCapturedStdout();
        dVector3 g;
        dWorldGetGravity(physics->world, g);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(g[i], c.expected[i]) << "role " << c.role << " axis " << i;
        stop();
    }
    // Set after initialisation: applied scaled, except on the client.
    for (match_role role : {match_role::local, match_role::client}) {
        // The other path: here the world already exists, so set_gravity itself has to scale the
        // value and respect the role.
        start(role);
        physics->set_gravity(0, -1, 0);
        dVector3 g;
        dWorldGetGravity(physics->world, g);
        EXPECT_DOUBLE_EQ(g[1], role.is_client() ? 0.0 : -245.0) << "role " << role.value;
        // The field keeps the unscaled value on both roles, even though the client's world holds
        // zero.
        EXPECT_FLOAT_EQ(physics->gravity[1], -1.0f);
        stop();
    }
}

TEST_F(physics_world, client_never_makes_collision_records)
{
    // Two overlapping boxes in one space: records on local and server, none
    // on the client, and nothing falls there.
    const struct {
        int role;
        bool records;
    } cases[] = {{-1, true}, {0, true}, {1, false}};
    for (const auto& c : cases) {
        start(match_role::from_value(c.role));
        // Sides of 2 with centres 0.5 apart in x and y leave an overlap of 1.5 on those axes, deep
        // enough to last through the five steps.
        physics_object* a = physics->create_cube(0, 10, 0, 2, 2, 2, 1);
        physics_object* b = physics->create_cube(0.5f, 10.5f, 0, 2, 2, 2, 1);
        for (int i = 0; i < 5; ++i) {
            physics->process();
            // A record may sit in either list, depending on which object of the pair came first,
            // so one non-empty list is enough. It is checked after every step, not just at the
            // end.
            EXPECT_EQ(!a->collisions_first.empty() || !a->collisions_second.empty(), c.records) << "role " << c.role;
            EXPECT_EQ(!b->collisions_first.empty() || !b->collisions_second.empty(), c.records) << "role " << c.role;
        }
        if (!c.records) {
            // With zero gravity and no contacts no force acts, so the height must be exactly the
            // starting one despite the overlap.
            EXPECT_DOUBLE_EQ(body_y(a), 10.0);
        }
        stop();
    }
}

// The body's inertia and its collision shape are deliberately checked apart, as they differ in
// both length and axis. Code that derives one from the other would change how cylinders tumble.
TEST_F(physics_world, cylinder_inertia_is_half_length_cylinder_along_x)
{
    start();
    const double m = 3.0, r = 0.5, l = 4.0;
    physics_object* c = physics->create_cylinder(0, 0, 0, static_cast<float>(r), static_cast<float>(l),
                                                 static_cast<float>(m));
    ASSERT_NE(c, nullptr);
    dMass mass;
    dBodyGetMass(c->body, &mass);
    // Solid cylinder along X of length l/2: I_xx = m r^2 / 2 about its axis,
    // I_yy = I_zz = m (3 r^2 + (l/2)^2) / 12 across it.
    const double half = l / 2;
    EXPECT_NEAR(mass.mass, m, 1e-9);
    // ODE stores a 3x3 matrix in rows of four, the fourth being padding, so the diagonal is at 0,
    // 5 and 10, and index 1 is the xy term.
    EXPECT_NEAR(mass.I[0], m * r * r / 2, 1e-9);                        // xx
    EXPECT_NEAR(mass.I[5], m * (3 * r * r + half * half) / 12, 1e-9);  // yy
    EXPECT_NEAR(mass.I[10], m * (3 * r * r + half * half) / 12, 1e-9); // zz
    EXPECT_NEAR(mass.I[1], 0.0, 1e-12);
    // The geometry itself keeps its full length along Z.
    dReal radius = 0, length = 0;
    dGeomCylinderGetParams(c->geom, &radius, &length);
    EXPECT_DOUBLE_EQ(length, l);
}

TEST_F(physics_world, bad_sizes_are_refused_without_calling_ode)
{
    start();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The height is part of each case because a position that is not finite must be refused just
    // like a bad size.
    struct bad_case {
        const char* what;
        float a;  // box side / radius
        // A box takes this as its second side too; the sphere cases do not use it.
        float b;  // length (cylinder)
        float mass;
        float y;
    };
    // Negative, NaN and infinite sizes are refused even with mass 0. A zero size is refused only
    // with a positive mass, as the static cases further down show.
    const bad_case cases[] = {
        {"box", -1.0f, 1.0f, 1.0f, 0.0f},  {"box", 0.0f, 1.0f, 1.0f, 0.0f},   {"box", nan, 1.0f, 0.0f, 0.0f},
        {"box", inf, 1.0f, 0.0f, 0.0f},    {"box", 1.0f, 1.0f, inf, 0.0f},    {"box", 1.0f, 1.0f, 1.0f, nan},
        {"sphere", -1.0f, 0, 1.0f, 0.0f},  {"sphere", -1.0f, 0, 0.0f, 0.0f},  {"sphere", 0.0f, 0, 1.0f, 0.0f},
        {"sphere", nan, 0, 1.0f, 0.0f},    {"cylinder", -1.0f, 1.0f, 0.0f, 0.0f},
        {"cylinder", 1.0f, -1.0f, 0.0f, 0.0f}, {"cylinder", 1.0f, 0.0f, 1.0f, 0.0f},
        {"cylinder", 0.0f, 1.0f, 1.0f, 0.0f},  {"cylinder", 1.0f, 1.0f, 1.0f, -inf},
    };
    for (const bad_case& c : cases) {
        const std::string kind = c.what;
        testing::internal::CaptureStdout();
        physics_object* o = nullptr;
        if (kind == "box") o = physics->create_cube(0, c.y, 0, c.a, c.b, 1.0f, c.mass);
        if (kind == "sphere") o = physics->create_sphere(0, c.y, 0, c.a, c.mass);
        if (kind == "cylinder") o = physics->create_cylinder(0, c.y, 0, c.a, c.b, c.mass);
        const std::string out = testing::internal::GetCapturedStdout();
        SCOPED_TRACE(kind + " " + std::to_string(c.a) + " " + std::to_string(c.b) + " mass " + std::to_string(c.mass));
        EXPECT_EQ(o, nullptr);
        // rfind from position 0 is a prefix test: the output must begin with, say, "Refusing box",
        // while the rest of the message is left free.
        EXPECT_EQ(out.rfind("Refusing " + kind, 0), 0u) << out;
    }
    EXPECT_TRUE(physics->objects.empty());
    // A refused call uses up no id, so the first object really created still gets 1.
    EXPECT_EQ(physics->next_object_id, 0);
    EXPECT_EQ(physics->create_plane(0, 1, 0, std::numeric_limits<float>::quiet_NaN()), nullptr);

    // Zero sizes are fine for static geometry, where ODE accepts them.
    EXPECT_NE(physics->create_cube(0, 0, 0, 0, 1, 1, 0), nullptr);
    EXPECT_NE(physics->create_sphere(0, 0, 0, 0, 0), nullptr);

    // Joints that ODE would abort on, or that have no anchor body.
    physics_object* body = physics->create_sphere(0, 20, 0, 1, 1);
    // Mass 0 means no body, so this object cannot be the first partner of a ball joint.
    physics_object* fixed = physics->create_sphere(0, 30, 0, 1, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(physics->create_ball(0, 0, 0, body, body), nullptr);
    EXPECT_EQ(physics->create_ball(0, 0, 0, fixed, body), nullptr);
    EXPECT_EQ(physics->create_ball(0, 0, 0, nullptr, body), nullptr);
    EXPECT_EQ(physics->create_amotor(body, body), nullptr);
    EXPECT_EQ(physics->create_amotor(body, nullptr), nullptr);
    testing::internal::GetCapturedStdout();
    // A refused joint must not be left half registered.
    EXPECT_TRUE(physics->joints.empty());
    steps(3);  // the world is still sound
    EXPECT_TRUE(std::isfinite(body_y(body)));
}

TEST_F(physics_world, foreign_geometry_in_a_space_is_ignored)
{
    start();
    physics_object* o = physics->create_cube(0, 0, 0, 2, 2, 2, 1);
    // It coincides exactly with o, so a contact would be certain if the missing user data were not
    // checked. Treating that null as an object would crash.
    dGeomID stranger = dCreateBox(physics->space_default, 2, 2, 2);  // no user data
    steps(2);
    EXPECT_TRUE(o->collisions_first.empty());
    EXPECT_TRUE(o->collisions_second.empty());
    // The geometry belongs to the test, not to the physics layer, so it is destroyed here while
    // its space still exists.
    dGeomDestroy(stranger);
}

TEST_F(physics_world, rotation_and_euler_conversions)
{
    start();
    physics_object* o = physics->create_cube(0, 0, 0, 1, 1, 1, 0);
    // Turning about Y alone: the Euler Y angle comes back, in degrees.
    o->set_rotation(0.0f, 0.5f, 0.0f);
    dQuaternion q;
    // Mass 0 leaves the object without a body, so the orientation is read from the geometry.
    dGeomGetQuaternion(o->geom, q);
    float euler[3];
    physics_instance::QuaternionToEuler(q, euler);
    EXPECT_NEAR(euler[0], 0.0f, 1e-4);
    // 0.5 radians is about 28.65 degrees. Only the size is compared here; the fixed quaternions
    // below also pin down the sign.
    EXPECT_NEAR(std::fabs(euler[1]), 0.5f * 57.29578f, 1e-3);
    EXPECT_NEAR(euler[2], 0.0f, 1e-4);

    constexpr double pi = std::numbers::pi;
    // ODE quaternions put w first, then x, y and z, and hold half the angle: 90 degrees about X is
    // cos(pi/4), sin(pi/4), 0, 0.
    const struct {
        dQuaternion q;
        float expected[3];
    } cases[] = {
        {{1, 0, 0, 0}, {0, 0, 0}},
        {{std::cos(pi / 4), std::sin(pi / 4), 0, 0}, {90, 0, 0}},   // 90 degrees about X
        {{std::cos(pi / 8), 0, 0, std::sin(pi / 8)}, {0, 0, 45}},   // 45 degrees about Z
        {{std::cos(pi / 12), 0, std::sin(pi / 12), 0}, {0, 30, 0}}, // 30 degrees about Y
    };
    for (const auto& c : cases) {
        physics_instance::QuaternionToEuler(c.q, euler);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(euler[i], c.expected[i], 1e-4) << i;
    }

    // Pitch, yaw and roll of a body turned about one axis at a time.
    physics_object* b = physics->create_sphere(0, 0, 0, 1, 1);
    const struct {
        dReal axis[3];
        double angle;
        std::array<double, 3> expected;
    } turns[] = {
        {{1, 0, 0}, 0.3, {0.3, 0, 0}},
        {{0, 1, 0}, 0.4, {0, 0.4, 0}},
        {{0, 0, 1}, 0.2, {0, 0, 0.2}},
    };
    for (const auto& t : turns) {
        dMatrix3 r;
        dRFromAxisAndAngle(r, t.axis[0], t.axis[1], t.axis[2], t.angle);
        // Each turn replaces the whole orientation, so the cases do not add up.
        dBodySetRotation(b->body, r);
        // These angles are in radians, unlike the degrees that QuaternionToEuler gives.
        const std::array<double, 3> pyr = dBodyGetPitchYawRoll(b->body);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(pyr[i], t.expected[i], 1e-9) << i;
    }
    // A null body is accepted and gives three zeros.
    EXPECT_EQ(dBodyGetPitchYawRoll(nullptr), (std::array<double, 3>{0, 0, 0}));
}

namespace {

// A small pile: boxes, spheres and a cylinder dropped on a plane and onto
// each other, with a jointed pair, stepped from scratch.
std::uint64_t run_pile(physics_fixture& f, int step_total)
{
    // Each run starts and stops its own world, so nothing such as ids or cached contacts carries
    // over to the next.
    f.start();
    physics_instance& p = *f.physics;
    p.create_plane(0, 1, 0, 0);
    // Boxes climb towards positive x and spheres towards negative x, each box heavier than the
    // last: the sixth is at (3.5, 9.5, 1.5) with mass 6. The variety gives the solver many
    // different contacts.
    for (int i = 0; i < 6; ++i) {
        const float s = static_cast<float>(i);
        p.create_cube(s * 0.7f, 2.0f + s * 1.5f, s * 0.3f, 1.0f, 1.0f + 0.1f * s, 1.2f, 1.0f + s);
        p.create_sphere(-s * 0.6f, 3.0f + s, 0.5f, 0.6f, 2.0f);
    }
    physics_object* c = p.create_cylinder(0, 12, 0, 0.5f, 2.0f, 3.0f);
    physics_object* d = p.create_sphere(0, 14, 0, 0.5f, 1.0f);
    p.create_ball(0, 1, 0, c, d);
    // The order is part of the scene: the joint is made before the cylinder is turned, and
    // swapping the two calls could change the result.
    c->set_rotation(0.3f, 0.2f, 0.1f);
    f.steps(step_total);
    // The hash must be taken before stop, which ends the world it reads.
    const std::uint64_t hash = world_hash(p);
    f.stop();
    return hash;
}

}  // namespace

TEST_F(physics_world, same_scene_twice_gives_identical_transforms)
{
    // The hashes are compared for equality, so even a difference in the last bit of a transform
    // counts as a failure.
    const std::uint64_t first = run_pile(*this, 400);
    const std::uint64_t second = run_pile(*this, 400);
    EXPECT_EQ(first, second);
    // One step more must show in the hash, or it would prove nothing.
    EXPECT_NE(run_pile(*this, 401), first);
}
