// Rink containers: which walls a container has, where they are, and what
// happens to their visuals.

#include <cmath>

#include <irrlicht/irrlicht.h>

#include "objects/environment_object.h"
#include "objects_fixture.h"

namespace {

// Builds rounded and box rinks through the engine and checks the wall geoms, collision groups,
// visuals and registry counts that result. Creation runs inside console(), which returns the
// printed text, so some tests compare that too. The helpers read sizes from ODE boxes and colours
// from Irrlicht vertices. Wall order is part of what is tested: corner pieces come first in board
// and boundary pairs, while the straight walls come as four boards followed by four boundaries.
// Tests that look at visuals call open_graphics() before building anything.
struct size3 { double x, y, z; };

// ODE returns full side lengths, so a wall 30 high gives y = 30, not 15. The geom must be a box.
size3 box_size(const physics_object* wall)
{
    dVector3 l;
    dGeomBoxGetLengths(wall->geom, l);
    return {l[0], l[1], l[2]};
}

// Counting by group, apart from walls.size(), lets a test see that the two groups add up to the
// total and no wall sits in a third group.
int count_group(const environment_object* c, int group)
{
    int n = 0;
    for (const physics_object* w : c->walls)
        if (w->collision_group == group) ++n;
    return n;
}

// Takes the first vertex of mesh buffer 0 to stand for the whole visual. It looks at vertex data
// because that is where these tests expect set_color() to show, not in the material.
irr::video::SColor vertex_color(const graphics_object* visual)
{
    const irr::scene::IMeshBuffer* buffer = visual->mesh->getMeshBuffer(0);
    return static_cast<const irr::video::S3DVertex*>(buffer->getVertices())[0].Color;
}

class containers : public objects_fixture {};

}  // namespace

// Each straight side and each corner piece adds a board wall and a boundary wall, and pieces run
// from k = 1 while k < segments. The total is 8 + 4 corners * pieces * 2: for 4.0 that is 8 + 4 *
// 3 * 2 = 32, and for 4.5 it is 8 + 4 * 4 * 2 = 40.
TEST_F(containers, rounded_wall_counts_follow_the_segments)
{
    struct case_t { float segments; size_t walls; size_t boundary; };
    const case_t cases[] = {
        {1.0f, 8, 4},     // no corner pieces, only the straight walls
        {0.5f, 8, 4},     // below one behaves alike
        {2.0f, 16, 8},    // one board and one boundary piece per corner
        {4.0f, 32, 16},   // three of each per corner
        {4.5f, 40, 20},   // k runs while k < n: four per corner
    };
    for (const case_t& c : cases) {
        environment_object* rink = nullptr;
        console([&] { rink = engine->create_rounded_container(0, 10, 0, 200, 20, 400, 2, 20, c.segments, 1); });
        EXPECT_EQ(rink->walls.size(), c.walls) << "segments " << c.segments;
        EXPECT_EQ(count_group(rink, COLLISION_GROUP_BOUNDARY), static_cast<int>(c.boundary)) << c.segments;
        EXPECT_EQ(count_group(rink, COLLISION_GROUP_ENVIRONMENT), static_cast<int>(c.boundary)) << c.segments;
    }
}

TEST_F(containers, one_segment_lengthens_the_straight_walls_by_five_corner_sizes)
{
    environment_object* rink = nullptr;
    const std::string out = console([&] { rink = engine->create_rounded_container(10, 5, -20, 200, 30, 400, 4, 25, 1, 2); });
    EXPECT_EQ(out, "init rounded container\n");
    // Has to end the test on a mismatch, because the loop below indexes walls[0] to walls[7].
    ASSERT_EQ(rink->walls.size(), 8u);
    const float L = 25.0f * 5.0f;
    struct expect_t { double cx, cz, sx, sz; int group; };
    // Board walls near, far, left, right; then the boundary walls.
    const expect_t expected[] = {
        {10, -220, 200 - 50 + L, 4, COLLISION_GROUP_ENVIRONMENT},
        {10, 180, 200 - 50 + L, 4, COLLISION_GROUP_ENVIRONMENT},
        {-90, -20, 4, 400 - 50 + L, COLLISION_GROUP_ENVIRONMENT},
        {110, -20, 4, 400 - 50 + L, COLLISION_GROUP_ENVIRONMENT},
        {10, -220, 200 - 50 + L, 3.2, COLLISION_GROUP_BOUNDARY},
        {10, 180, 200 - 50 + L, 3.2, COLLISION_GROUP_BOUNDARY},
        {-90, -20, 3.2, 400 - 50 + L, COLLISION_GROUP_BOUNDARY},
        {110, -20, 3.2, 400 - 50 + L, COLLISION_GROUP_BOUNDARY},
    };
    // Walls are matched by index, so a changed creation order fails here even when the geometry is
    // the same. Centres lie half a side from the rink's position: x = 10 - 100 = -90 and 10 + 100
    // = 110.
    for (size_t i = 0; i < 8; ++i) {
        const physics_object* w = rink->walls[i];
        const dReal* p = dGeomGetPosition(w->geom);
        const size3 s = box_size(w);
        EXPECT_NEAR(p[0], expected[i].cx, 1e-4) << i;
        EXPECT_NEAR(p[1], 5.0, 1e-4) << i;
        EXPECT_NEAR(p[2], expected[i].cz, 1e-4) << i;
        EXPECT_NEAR(s.x, expected[i].sx, 1e-4) << i;
        EXPECT_NEAR(s.y, 30.0, 1e-4) << i;
        EXPECT_NEAR(s.z, expected[i].sz, 1e-4) << i;
        EXPECT_EQ(w->collision_group, expected[i].group) << i;
        EXPECT_EQ(w->child_group, 2) << i;
        EXPECT_EQ(dGeomGetSpace(w->geom), expected[i].group == COLLISION_GROUP_BOUNDARY ? physics->space_boundary
                                                                                         : physics->space_environment)
            << i;
        // Without a body the geom is static: it takes part in collisions, but no simulation step
        // moves it.
        EXPECT_EQ(w->body, nullptr);
    }
}

TEST_F(containers, corner_pieces_lie_on_the_arcs_and_follow_them)
{
    const float c = 30.0f;
    environment_object* rink = nullptr;
    console([&] { rink = engine->create_rounded_container(0, 0, 0, 200, 20, 400, 2, c, 4, 1); });
    ASSERT_EQ(rink->walls.size(), 32u);
    // Arc centres in corner order, each with the quadrant its pieces face.
    struct corner_t { double cx, cz, sx, sz; };
    // An arc centre lies one radius in from both sides, so with half sizes 100 and 200 the first
    // is (-70, 170). The signs sx and sz point from that centre towards the rink's corner.
    const corner_t corners[] = {
        {-100 + c, 200 - c, -1, 1}, {100 - c, 200 - c, 1, 1}, {-100 + c, -200 + c, -1, -1}, {100 - c, -200 + c, 1, -1}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k < 3; ++k) {
            for (int boundary = 0; boundary < 2; ++boundary) {
                // A corner takes six entries, three pieces of two walls. Corner 2, k = 1, boundary
                // = 1 gives 12 + 2 + 1 = 15.
                const physics_object* w = rink->walls[corner * 6 + k * 2 + boundary];
                EXPECT_EQ(w->collision_group, boundary ? COLLISION_GROUP_BOUNDARY : COLLISION_GROUP_ENVIRONMENT);
                const dReal* p = dGeomGetPosition(w->geom);
                const double dx = p[0] - corners[corner].cx;
                const double dz = p[2] - corners[corner].cz;
                EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), c, 1e-3) << corner << "," << k;
                EXPECT_GT(dx * corners[corner].sx, 0) << corner << "," << k;
                EXPECT_GT(dz * corners[corner].sz, 0) << corner << "," << k;
                // The piece's length (its local Z) runs along the arc.
                const dReal* R = dGeomGetRotation(w->geom);
                // ODE stores rotations as rows of four, so R[2] and R[10] are the world X and Z
                // parts of the wall's local Z axis. A zero dot product with the radius means the
                // piece is tangent to the arc.
                EXPECT_NEAR((R[2] * dx + R[10] * dz) / c, 0.0, 1e-4) << corner << "," << k;
                EXPECT_NEAR(box_size(w).z, c / 4 * 5, 1e-4);
            }
        }
    }
}

TEST_F(containers, box_container_has_four_board_walls_and_no_boundary)
{
    environment_object* box = nullptr;
    const std::string out = console([&] { box = engine->create_container(0, 10, 0, 100, 20, 60, 2, 1); });
    EXPECT_EQ(out, "init container\n");
    ASSERT_EQ(box->walls.size(), 4u);
    EXPECT_EQ(count_group(box, COLLISION_GROUP_BOUNDARY), 0);
    EXPECT_EQ(count_group(box, COLLISION_GROUP_ENVIRONMENT), 4);
    // Pairs of x and z in the order near, far, left, right. The walls span the full sides, 100 and
    // 60, with no allowance for corners.
    const double centres[4][2] = {{0, -30}, {0, 30}, {-50, 0}, {50, 0}};
    const double sizes[4][2] = {{100, 2}, {100, 2}, {2, 60}, {2, 60}};
    for (int i = 0; i < 4; ++i) {
        const dReal* p = dGeomGetPosition(box->walls[i]->geom);
        EXPECT_NEAR(p[0], centres[i][0], 1e-5);
        EXPECT_NEAR(p[2], centres[i][1], 1e-5);
        EXPECT_NEAR(box_size(box->walls[i]).x, sizes[i][0], 1e-5);
        EXPECT_NEAR(box_size(box->walls[i]).z, sizes[i][1], 1e-5);
    }
    EXPECT_EQ(engine->environment_objects.size(), 1u);
    EXPECT_EQ(box->id, 1);
}

// A physical wall carries its own visual, so the container keeps none. When only visible is set,
// the eight visuals have no wall to hang on and are held in rink->visuals instead.
TEST_F(containers, visible_and_physical_flags_decide_walls_and_visuals)
{
    open_graphics();
    struct case_t { bool visible, physical; size_t walls; size_t wall_visuals; size_t kept_visuals; };
    const case_t cases[] = {
        {true, true, 8, 8, 0},
        {false, true, 8, 0, 0},
        {true, false, 0, 0, 8},
        {false, false, 0, 0, 0},
    };
    for (const case_t& c : cases) {
        // The baselines are taken anew for each case because rinks from earlier cases stay
        // registered.
        const size_t objects_before = physics->objects.size();
        const size_t visuals_before = graphics->graphics_objects.size();
        environment_object* rink = nullptr;
        console([&] {
            rink = engine->create_rounded_container(0, 0, 0, 200, 20, 400, 2, 20, 1, 1, c.visible, c.physical);
        });
        size_t wall_visuals = 0;
        for (const physics_object* w : rink->walls)
            if (w->visual) ++wall_visuals;
        EXPECT_EQ(rink->walls.size(), c.walls) << c.visible << c.physical;
        EXPECT_EQ(wall_visuals, c.wall_visuals) << c.visible << c.physical;
        EXPECT_EQ(rink->visuals.size(), c.kept_visuals) << c.visible << c.physical;
        // Nothing is left behind in the layers' registries.
        EXPECT_EQ(physics->objects.size(), objects_before + c.walls);
        EXPECT_EQ(graphics->graphics_objects.size(), visuals_before + c.wall_visuals + c.kept_visuals);
    }
}

TEST_F(containers, kept_visuals_follow_the_colour_but_not_the_material)
{
    open_graphics();
    environment_object* deco = nullptr;
    console([&] { deco = engine->create_container(0, 0, 0, 100, 20, 60, 2, 1, true, false); });
    ASSERT_EQ(deco->visuals.size(), 4u);
    deco->set_color(10, 200, 30, 255);
    for (const graphics_object* v : deco->visuals) {
        const irr::video::SColor col = vertex_color(v);
        EXPECT_EQ(col.getRed(), 10u);
        EXPECT_EQ(col.getGreen(), 200u);
        EXPECT_EQ(col.getBlue(), 30u);
    }
    // For a container without physical walls these two calls must leave the kept visuals alone, so
    // lighting stays on and the material type does not change.
    deco->set_material_flag(irr::video::EMF_LIGHTING, false);
    deco->set_material_type(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    for (const graphics_object* v : deco->visuals) {
        EXPECT_TRUE(v->node->getMaterial(0).Lighting);
        EXPECT_NE(v->node->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
    }

    environment_object* rink = nullptr;
    console([&] { rink = engine->create_rounded_container(0, 0, 0, 200, 20, 400, 2, 20, 1, 1); });
    rink->set_color(0, 0, 250, 255);
    rink->set_material_flag(irr::video::EMF_LIGHTING, false);
    for (const physics_object* w : rink->walls) {
        const irr::video::SColor col = vertex_color(w->visual);
        // Boundary walls are painted red whatever the container's colour.
        if (w->collision_group == COLLISION_GROUP_BOUNDARY)
            EXPECT_EQ(col.color & 0xFFFFFFu, 0xFF0000u);
        else
            EXPECT_EQ(col.color & 0xFFFFFFu, 0x0000FAu);
        EXPECT_FALSE(w->visual->node->getMaterial(0).Lighting);
    }
    // The container remembers the requested colour although its boundary walls show another one.
    EXPECT_EQ(rink->color[2], 250);
}

// These sizes give values such as 100 - 2 * 80 = -60 for a straight wall, or an infinite or NaN
// piece length. No wall count is expected, just a usable container.
TEST_F(containers, nonsense_sizes_build_what_they_can_without_a_crash)
{
    struct case_t { float width, corner, segments, thickness; };
    const case_t cases[] = {
        {100, 80, 4, 2},    // corner wider than half the rink: negative straight walls are refused
        {100, 20, 0, 2},    // zero segments: infinite piece length
        {100, 0, 0, 2},     // 0 / 0
        {-50, 10, 3, -1},   // negative width and thickness
        {0, 0, 1, 0},
    };
    for (const case_t& c : cases) {
        environment_object* rink = nullptr;
        console([&] { rink = engine->create_rounded_container(0, 0, 0, c.width, 20, 100, c.thickness, c.corner, c.segments, 1); });
        ASSERT_NE(rink, nullptr);
        // A refused wall must be left out of the list, not stored as null, since loops over walls
        // use the entries without a check.
        for (const physics_object* w : rink->walls) EXPECT_NE(w, nullptr);
        rink->set_color(1, 2, 3, 4);
    }
    // Steps the world with whatever was built, so odd geoms also pass through collision handling.
    physics->process();
}

TEST_F(containers, unload_releases_every_wall)
{
    const size_t before = physics->objects.size();
    environment_object* a = nullptr;
    environment_object* b = nullptr;
    console([&] {
        a = engine->create_rounded_container(0, 0, 0, 200, 20, 400, 2, 20, 4, 1);
        b = engine->create_container(0, 0, 0, 100, 20, 60, 2, 2);
    });
    // The rounded rink has 8 + 4 * 3 * 2 = 32 walls and the box has 4, which makes 36.
    EXPECT_EQ(physics->objects.size(), before + 36);
    a->unload();
    ASSERT_EQ(engine->environment_objects.size(), 1u);
    EXPECT_EQ(engine->environment_objects[0], b);
    EXPECT_EQ(physics->objects.size(), before + 4);
}
