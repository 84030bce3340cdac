// A client's smoothing of the poses the server sends: play objects and
// skaters on the client role with a real ODE world and the null video
// driver (scene nodes exist, nothing is drawn), driven by a fake clock.

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>
#include <ode/ode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "objects/active_object.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"
#include "presentation/rotinterpol.h"
#include "roster/client.h"
#include "skater/player.h"
#include "tests/support/headless_match.h"

using irr::core::vector3df;

namespace {

int32_t fake_now = 0;
int32_t fake_clock() { return fake_now; }

constexpr float NO_TURN[3] = {0.0f, 0.0f, 0.0f};

vector3df position_of(const graphics_object* v) { return v->node->getPosition(); }
vector3df rotation_of(const graphics_object* v) { return v->node->getRotation(); }

// Angle in degrees between two rotations given as Euler degrees.
float angle_between(const vector3df& a, const vector3df& b)
{
    const irr::core::quaternion qa(a * irr::core::DEGTORAD);
    const irr::core::quaternion qb(b * irr::core::DEGTORAD);
    const float dot = std::min(1.0f, std::fabs(qa.dotProduct(qb)));
    return 2.0f * std::acos(dot) * irr::core::RADTODEG;
}

// Heading (degrees about +Y) of something turned by Euler degrees `r`.
float heading_of(const vector3df& r)
{
    irr::core::matrix4 m;
    m.setRotationDegrees(r);
    vector3df forward(0, 0, 1);
    m.rotateVect(forward);
    return std::atan2(forward.X, forward.Z) * irr::core::RADTODEG;
}

// A client's match before its loop: physics (no gravity on this role), an
// engine, and the graphics layer on the null driver at 60 frames per second;
// the engine's tick rate is the default 30.
class smoothing : public ::testing::Test {
protected:
    headless_match match{match_role::client};
    game_instance& app = match.app;
    engine_instance* engine = nullptr;
    graphics_instance* graphics = nullptr;
    int32_t last_client_id = 0;

    void SetUp() override
    {
        fake_now = 100000;
        set_process_clock(&fake_clock);
        testing::internal::CaptureStdout();
        match.open_physics();
        engine = match.open_engine();
        graphics = new graphics_instance();
        graphics->game = &app;
        graphics->headless = true;
        app.graphics = graphics;
        app.graphics_enabled = true;
        const bool opened = graphics->initialize();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(opened);
        ASSERT_EQ(graphics->rate, 60);
        ASSERT_EQ(engine->tick_rate, 30);
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        match.close();
        graphics->deinitialize();
        delete graphics;
        app.graphics = nullptr;
        testing::internal::GetCapturedStdout();
        set_process_clock(nullptr);
    }

    active_object* make_puck(float x, float y, float z)
    {
        testing::internal::CaptureStdout();
        active_object* puck = engine->create_active_puck(x, y, z, 2.0f, 1.0f, 1.0f);
        testing::internal::GetCapturedStdout();
        return puck;
    }

    player* make_skater(float x, float y, float z)
    {
        testing::internal::CaptureStdout();
        client* c = engine->create_client();
        c->id = ++last_client_id;  // the server numbers participants
        player* p = engine->create_player();
        p->game = &app;
        p->_client = c;
        p->initialize(x, y, z, 0.0f);
        c->player = p;
        testing::internal::GetCapturedStdout();
        return p;
    }

    static graphics_object* visual_of(const active_object* o) { return o->_physics_object->visual; }
};

}  // namespace

TEST_F(smoothing, puck_covers_a_fixed_share_of_the_gap_per_frame_until_the_next_snapshot)
{
    engine->textured_active_object_shadows = true;
    active_object* puck = make_puck(0, 10, 0);
    graphics_object* v = visual_of(puck);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(puck->shadow_visual, nullptr);

    // 1 unit to the side and 2 units up.
    const float target[3] = {1.0f, 12.0f, 0.0f};
    puck->receive_network_pose(target, NO_TURN, fake_now);
    for (int call = 1; call <= 3; ++call) {
        fake_now += 16;
        puck->perform_network_tween();
        SCOPED_TRACE(call);
        EXPECT_NEAR(position_of(v).X, 0.24f * call, 1e-5f);
        EXPECT_NEAR(position_of(v).Y, 10.0f + 0.475f * 2.0f * call, 1e-4f);
        EXPECT_NEAR(position_of(v).Z, 0.0f, 1e-6f);
        EXPECT_NEAR(position_of(puck->shadow_visual).X, position_of(v).X, 1e-6f);
        EXPECT_NEAR(position_of(puck->shadow_visual).Y, 0.1f, 1e-6f);
    }

    // The same target again: the step is what is left of the gap.
    puck->receive_network_pose(target, NO_TURN, fake_now);
    const float x_before = position_of(v).X;
    fake_now += 16;
    puck->perform_network_tween();
    EXPECT_NEAR(position_of(v).X - x_before, 0.24f * (1.0f - x_before), 1e-5f);
}

TEST_F(smoothing, puck_turns_from_the_shown_rotation_to_the_received_one_over_one_interval)
{
    active_object* puck = make_puck(0, 10, 0);
    graphics_object* v = visual_of(puck);
    ASSERT_NE(v, nullptr);
    const float at[3] = {0.0f, 10.0f, 0.0f};
    const float quarter_turn[3] = {0.0f, 90.0f, 0.0f};
    const int32_t arrival = fake_now;
    puck->receive_network_pose(at, quarter_turn, arrival);

    // Time since the frame that applied it (ms) and the heading shown. One
    // interval is 33.3 ms and one frame 17 ms (60 Hz): the applying frame
    // already shows one frame's share, and past the interval the turn goes
    // on until the next snapshot.
    const struct {
        int32_t after_ms;
        float heading;
    } cases[] = {{0, 45.9f}, {10, 72.9f}, {20, 99.9f}};
    for (const auto& c : cases) {
        fake_now = arrival + c.after_ms;
        puck->perform_network_tween();
        EXPECT_NEAR(heading_of(rotation_of(v)), c.heading, 0.05f) << c.after_ms << " ms";
    }
}

TEST_F(smoothing, the_turn_counts_from_the_frame_that_applies_the_snapshot)
{
    // The same snapshot reaching two pucks at different moments of this
    // machine's clock, applied at the same frame, turns both alike: where a
    // frame falls after an arrival must not decide how much of the turn it
    // shows, or the turn stutters. The clock value itself (here far from
    // anything a server would send) plays no part.
    fake_now = 2000000000;
    active_object* fresh = make_puck(0, 10, 0);
    active_object* late = make_puck(0, 10, 0);
    const float at[3] = {0.0f, 10.0f, 0.0f};
    const float turn[3] = {0.0f, 60.0f, 0.0f};
    fresh->receive_network_pose(at, turn, fake_now);
    late->receive_network_pose(at, turn, fake_now - 20);
    engine->perform_network_tweening();
    EXPECT_NEAR(heading_of(rotation_of(visual_of(fresh))), 60.0f * 0.51f, 0.05f);
    EXPECT_NEAR(heading_of(rotation_of(visual_of(late))), 60.0f * 0.51f, 0.05f);
}

TEST_F(smoothing, first_skater_snapshot_turns_the_parts_at_once_while_positions_glide)
{
    player* p = make_skater(0, 20, 0);
    ASSERT_TRUE(p->initialized);
    physics_object* parts[3] = {p->upper_body, p->body, p->stick};
    vector3df start[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(parts[i]->visual, nullptr);
        start[i] = position_of(parts[i]->visual);
        parts[i]->sync_visual = true;  // the tween switches the physics step's copy off
    }

    // Each part 1 unit further along x, and turned.
    float pos[3][3];
    for (int i = 0; i < 3; ++i) {
        pos[i][0] = start[i].X + 1.0f;
        pos[i][1] = start[i].Y;
        pos[i][2] = start[i].Z;
    }
    const float upper_turn[3] = {0.0f, 40.0f, 0.0f};
    const float body_turn[3] = {0.0f, 30.0f, 0.0f};
    const float stick_turn[3] = {10.0f, 50.0f, 0.0f};
    const float* turns[3] = {upper_turn, body_turn, stick_turn};
    p->receive_network_pose(pos[0], upper_turn, pos[1], body_turn, pos[2], stick_turn, fake_now);
    fake_now += 16;
    engine->perform_network_tweening();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const vector3df turn(turns[i][0], turns[i][1], turns[i][2]);
        EXPECT_LT(angle_between(rotation_of(parts[i]->visual), turn), 0.05f);
        EXPECT_NEAR(position_of(parts[i]->visual).X - start[i].X, 0.24f, 1e-4f);
        EXPECT_FALSE(parts[i]->sync_visual);
    }
    EXPECT_NE(p->net_last_apply_time, 0);

    // A later snapshot turns the parts gradually from what they show.
    const float upper_next[3] = {0.0f, 100.0f, 0.0f};
    p->receive_network_pose(pos[0], upper_next, pos[1], body_turn, pos[2], stick_turn, fake_now);
    engine->perform_network_tweening();
    EXPECT_NEAR(heading_of(rotation_of(p->upper_body->visual)), 40.0f + 0.51f * 60.0f, 0.05f);
    fake_now += 10;  // 0.3 of an interval more
    engine->perform_network_tweening();
    EXPECT_NEAR(heading_of(rotation_of(p->upper_body->visual)), 40.0f + 0.81f * 60.0f, 0.05f);
}

TEST_F(smoothing, nothing_moves_for_an_uninitialised_object_or_skater_or_off_the_client_role)
{
    const struct {
        const char* name;
        bool object_initialised;
        bool skater_initialised;
        match_role role;
    } cases[] = {
        {"object not initialised", false, true, match_role::client},
        {"skater not initialised", true, false, match_role::client},
        {"local play", true, true, match_role::local},
        {"server", true, true, match_role::server},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.network_type = match_role::client;
        active_object* puck = make_puck(0, 10, 0);
        player* p = make_skater(50, 20, 0);
        puck->initialized = c.object_initialised;
        p->initialized = c.skater_initialised;
        app.network_type = c.role;

        const vector3df puck_was = position_of(visual_of(puck));
        const vector3df body_was = position_of(p->body->visual);
        const vector3df body_turn_was = rotation_of(p->body->visual);
        const float to[3] = {5.0f, 10.0f, 5.0f};
        const float turn[3] = {0.0f, 45.0f, 0.0f};
        puck->receive_network_pose(to, turn, fake_now);
        p->receive_network_pose(to, turn, to, turn, to, turn, fake_now);
        fake_now += 16;
        engine->perform_network_tweening();

        const bool client_role = c.role.is_client();
        EXPECT_EQ(position_of(visual_of(puck)) == puck_was, !(client_role && c.object_initialised));
        EXPECT_EQ(position_of(p->body->visual) == body_was, !(client_role && c.skater_initialised));
        EXPECT_EQ(rotation_of(p->body->visual) == body_turn_was, !(client_role && c.skater_initialised));

        app.network_type = match_role::client;
        puck->initialized = true;
        p->initialized = true;
        testing::internal::CaptureStdout();
        client* owner = p->_client;
        p->unload();
        owner->player = nullptr;
        puck->unload();
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(smoothing, a_snapshot_entry_with_a_value_that_is_not_finite_is_ignored)
{
    active_object* puck = make_puck(0, 10, 0);
    player* p = make_skater(50, 20, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float bad_values[] = {nan, inf, -inf};

    // Each of the six vectors a skater entry carries, and both of an
    // object's, spoiled in turn in each axis.
    for (float bad : bad_values) {
        for (int vector = 0; vector < 6; ++vector) {
            for (int axis = 0; axis < 3; ++axis) {
                float values[6][3] = {{1, 2, 3}, {0, 10, 0}, {4, 5, 6}, {0, 20, 0}, {7, 8, 9}, {0, 30, 0}};
                values[vector][axis] = bad;
                p->receive_network_pose(values[0], values[1], values[2], values[3], values[4], values[5], fake_now);
                EXPECT_FALSE(p->net_new_data) << vector << " " << axis;
                if (vector < 2) {
                    puck->receive_network_pose(values[0], values[1], fake_now);
                    EXPECT_FALSE(puck->net_new_data) << vector << " " << axis;
                    EXPECT_FALSE(puck->net_has_position);
                }
            }
        }
    }
    const vector3df puck_was = position_of(visual_of(puck));
    const vector3df body_was = position_of(p->body->visual);
    fake_now += 16;
    engine->perform_network_tweening();
    EXPECT_EQ(position_of(visual_of(puck)), puck_was);
    EXPECT_EQ(position_of(p->body->visual), body_was);
}

TEST_F(smoothing, a_cube_reaches_its_target_although_the_physics_step_runs_between_frames)
{
    // Cubes, spheres and cylinders keep the physics step's copy of the body
    // pose when they are built; the client's bodies do not move, so that
    // copy would pull the visual back to where the object was built.
    testing::internal::CaptureStdout();
    active_object* cube = engine->create_active_cube(0, 10, 0, 4, 4, 4, 1);
    testing::internal::GetCapturedStdout();
    graphics_object* v = visual_of(cube);
    ASSERT_NE(v, nullptr);
    const float target[3] = {30.0f, 10.0f, 0.0f};
    for (int frame = 0; frame < 60; ++frame) {
        if (frame % 2 == 0) cube->receive_network_pose(target, NO_TURN, fake_now);
        for (int step = 0; step < 2; ++step) {
            fake_now += 8;
            app.physics->process();
        }
        engine->perform_network_tweening();
    }
    EXPECT_NEAR(position_of(v).X, 30.0f, 0.5f);
}

TEST_F(smoothing, the_parts_hanging_under_a_skaters_bodies_stay_on_them_as_it_glides)
{
    // The head (where a skater's own camera sits), shoulders and hips are
    // drawn under the upper body and the main body on a client. Built away
    // from the origin so that a world position taken for a relative one
    // shows.
    player* p = make_skater(100, 20, 300);
    // Where a part sits from its carrier, as built.
    auto offset = [](const physics_object* part, const physics_object* carrier) {
        const dReal* a = dGeomGetPosition(part->geom);
        const dReal* b = dGeomGetPosition(carrier->geom);
        return vector3df(static_cast<float>(a[0] - b[0]), static_cast<float>(a[1] - b[1]),
                         static_cast<float>(a[2] - b[2]));
    };
    const vector3df head_offset = offset(p->head, p->upper_body);
    const vector3df hip_offset = offset(p->hip_sphere_1, p->body);

    // Half a second of snapshots placing the skater 60 units further along x,
    // turned a quarter, with simulation steps between the frames.
    const float upper_pos[3] = {160.0f, 20.0f, 300.0f};
    const float body_pos[3] = {160.0f, 20.0f, 300.0f};
    const float stick_pos[3] = {160.0f, 15.0f, 360.0f};
    const float turn[3] = {0.0f, 90.0f, 0.0f};
    for (int frame = 0; frame < 30; ++frame) {
        if (frame % 2 == 0) p->receive_network_pose(upper_pos, turn, body_pos, turn, stick_pos, turn, fake_now);
        for (int step = 0; step < 2; ++step) {
            fake_now += 8;
            app.physics->process();
        }
        engine->perform_network_tweening();
    }

    const struct {
        const char* name;
        physics_object* part;
        physics_object* carrier;
        vector3df offset;
    } cases[] = {{"head", p->head, p->upper_body, head_offset}, {"hip", p->hip_sphere_1, p->body, hip_offset}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        irr::scene::ISceneNode* carrier = c.carrier->visual->node;
        irr::scene::ISceneNode* part = c.part->visual->node;
        carrier->updateAbsolutePosition();
        part->updateAbsolutePosition();
        vector3df expected = c.offset;
        carrier->getAbsoluteTransformation().transformVect(expected);
        EXPECT_LT(part->getAbsolutePosition().getDistanceFrom(expected), 0.01f)
            << "at (" << part->getAbsolutePosition().X << "," << part->getAbsolutePosition().Y << ","
            << part->getAbsolutePosition().Z << "), expected (" << expected.X << "," << expected.Y << ","
            << expected.Z << ")";
    }
    EXPECT_NEAR(p->upper_body->visual->node->getAbsolutePosition().X, 160.0f, 0.5f);
}

namespace {

struct spread {
    float min = 0.0f, max = 0.0f, mean = 0.0f, sd = 0.0f;
};

spread spread_of(const std::vector<float>& values)
{
    spread s;
    if (values.empty()) return s;
    s.min = *std::min_element(values.begin(), values.end());
    s.max = *std::max_element(values.begin(), values.end());
    double sum = 0.0;
    for (float v : values) sum += v;
    s.mean = static_cast<float>(sum / values.size());
    double square = 0.0;
    for (float v : values) square += (v - s.mean) * (v - s.mean);
    s.sd = static_cast<float>(std::sqrt(square / values.size()));
    return s;
}

}  // namespace

TEST_F(smoothing, a_puck_at_constant_speed_moves_steadily_frame_to_frame_in_the_main_loop)
{
    // The main loop on the client role, one pass per millisecond: a
    // simulation step every 8 ms, a frame every floor(1000 / 60) = 16 ms, and
    // a snapshot from a 30 Hz server every 33 ms. The puck slides at 900
    // units/s and turns at 90 degrees/s. Per frame, the distance and the
    // angle the visual covers are compared with what the real puck covered
    // in the same time.
    constexpr float SPEED = 0.9f;      // units per ms
    constexpr float TURN_RATE = 0.09f;  // degrees per ms
    constexpr int32_t SNAPSHOT_MS = 33;
    engine->process_interval = 8.0f;
    engine->open_view();
    ASSERT_NE(engine->view, nullptr);
    active_object* puck = make_puck(0, 10, 0);
    graphics_object* v = visual_of(puck);
    ASSERT_NE(v, nullptr);

    const int32_t begin = fake_now;
    int32_t last_frame = graphics->last_frame_time;
    int32_t previous_frame_time = 0;
    vector3df previous_position, previous_rotation;
    bool have_previous = false;
    std::vector<float> travel, turn;  // per frame, shown / true
    testing::internal::CaptureStdout();
    for (int32_t ms = 0; ms <= 4000; ++ms) {
        fake_now = begin + ms;
        if (ms % SNAPSHOT_MS == 0) {
            const float at[3] = {SPEED * ms, 10.0f, 0.0f};
            const float heading[3] = {0.0f, std::fmod(TURN_RATE * ms + 180.0f, 360.0f) - 180.0f, 0.0f};
            puck->receive_network_pose(at, heading, fake_now);
        }
        engine->loop_once();
        if (graphics->last_frame_time == last_frame) continue;
        last_frame = graphics->last_frame_time;
        const vector3df position = position_of(v);
        const vector3df rotation = rotation_of(v);
        if (have_previous && ms >= 500) {
            const float dt = static_cast<float>(fake_now - previous_frame_time);
            travel.push_back((position.X - previous_position.X) / (SPEED * dt));
            float angle = heading_of(rotation) - heading_of(previous_rotation);
            if (angle > 180.0f) angle -= 360.0f;
            if (angle <= -180.0f) angle += 360.0f;
            turn.push_back(angle / (TURN_RATE * dt));
        }
        previous_frame_time = fake_now;
        previous_position = position;
        previous_rotation = rotation;
        have_previous = true;
    }
    testing::internal::GetCapturedStdout();

    ASSERT_GT(travel.size(), 150u);
    const spread moved = spread_of(travel);
    const spread turned = spread_of(turn);
    std::printf("%zu frames; shown / true per frame: distance min %.3f max %.3f mean %.4f sd %.3f; "
                "angle min %.3f max %.3f mean %.4f sd %.3f\n",
                travel.size(), moved.min, moved.max, moved.mean, moved.sd, turned.min, turned.max, turned.mean,
                turned.sd);
    // Keeps pace with the puck, never stalls, never leaps.
    EXPECT_NEAR(moved.mean, 1.0f, 0.02f);
    EXPECT_GT(moved.min, 0.5f);
    EXPECT_LT(moved.max, 1.5f);
    // The turn keeps pace too, never stops and never leaps.
    EXPECT_NEAR(turned.mean, 1.0f, 0.02f);
    EXPECT_GT(turned.min, 0.4f);
    EXPECT_LT(turned.max, 1.5f);
}

TEST(rotinterpol, gives_the_start_at_1_the_target_at_0_and_turns_spherically_between)
{
    // rotinterpol(target, start, s): s = 1 - t with t the share of the
    // snapshot interval gone.
    const struct {
        vector3df target, start;
        float s;
        vector3df expected;
    } cases[] = {
        {{0, 90, 0}, {0, 0, 0}, 1.0f, {0, 0, 0}},
        {{0, 90, 0}, {0, 0, 0}, 0.0f, {0, 90, 0}},
        {{0, 90, 0}, {0, 0, 0}, 0.5f, {0, 45, 0}},
        {{90, 0, 0}, {0, 0, 0}, 0.25f, {67.5f, 0, 0}},
        {{0, 0, -60}, {0, 0, 20}, 0.5f, {0, 0, -20}},
        // Past the target until the next snapshot.
        {{0, 60, 0}, {0, 0, 0}, -0.5f, {0, 90, 0}},
        // Close rotations are blended linearly, and still land on the mean
        // when they face sideways.
        {{0, 20, 0}, {0, 10, 0}, 0.5f, {0, 15, 0}},
        {{0, 95, 0}, {0, 85, 0}, 0.5f, {0, 90, 0}},
        {{0, 88, 0}, {0, 80, 0}, 0.5f, {0, 84, 0}},
        // Several axes at once come back unchanged at either end.
        {{30, -40, 70}, {-20, 10, 5}, 0.0f, {30, -40, 70}},
        {{30, -40, 70}, {-20, 10, 5}, 1.0f, {-20, 10, 5}},
    };
    for (const auto& c : cases) {
        const vector3df got = rotinterpol(c.target, c.start, c.s);
        EXPECT_LT(angle_between(got, c.expected), 0.05f)
            << "target (" << c.target.X << "," << c.target.Y << "," << c.target.Z << ") start (" << c.start.X << ","
            << c.start.Y << "," << c.start.Z << ") s " << c.s << " gave (" << got.X << "," << got.Y << "," << got.Z
            << ")";
    }
}
