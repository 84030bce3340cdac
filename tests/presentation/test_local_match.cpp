// A single-player match with the default mod, started the way the "Single
// Player" button starts one and played the way a user plays it: the place is
// chosen with the selection window's button, keys go through the window's
// event receiver, and the engine's own loop simulates and draws. Frames come
// from a real window (skipped without an X display; `make test` runs under
// xvfb-run); with KORVANE_SHOTS_DIR set they are written there as PNG files
// to be looked at. The dedicated-server check needs no display.
//
// The process clock is driven by the test, 8 ms per loop pass, so every run
// simulates the same steps however slowly the frames are drawn.

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>
#include <ode/ode.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "input/irrlicht_event_receiver.h"
#include "objects/active_object.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/match_view.h"
#include "presentation/graphics_object.h"
#include "presentation/scenery_batch.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/team.h"
#include "scripting/scripting_instance.h"
#include "skater/bot.h"
#include "skater/player.h"

// After GoogleTest: Xlib defines macros (None, Bool) that its headers use.
#include <X11/Xlib.h>

#include "tests/support/display_keeper.h"
#include <unistd.h>

using namespace irr;

namespace {

int32_t fake_now = 0;
int32_t fake_clock() { return fake_now; }

constexpr int STEP_MS = 8;
constexpr int STEPS_PER_SECOND = 1000 / STEP_MS;

// The physics and script layers of a match, as the application opens them
// before it runs the engine, and the engine itself.
struct match_layers {
    game_instance& app;
    engine_instance* engine = nullptr;
    std::string console;  // what the start printed

    explicit match_layers(game_instance& a) : app(a) {}

    bool begin()
    {
        app.physics = new physics_instance();
        app.scripting = new scripting_instance();
        app.physics->game = &app;
        app.scripting->game = &app;
        testing::internal::CaptureStdout();
        app.physics->initialize();
        app.scripting->initialize();
        engine = new engine_instance();
        engine->game = &app;
        engine->mod = "default";
        app.engine = engine;
        const bool ok = engine->begin();
        console = testing::internal::GetCapturedStdout();
        return ok;
    }

    void end()
    {
        testing::internal::CaptureStdout();
        if (engine) engine->deinitialize();
        delete engine;
        engine = nullptr;
        app.engine = nullptr;
        app.deinitialize();
        testing::internal::GetCapturedStdout();
    }
};

team* team_named(engine_instance* engine, const wchar_t* name)
{
    for (team* t : engine->teams)
        if (t->name == name) return t;
    return nullptr;
}

position* position_named(engine_instance* engine, const wchar_t* name)
{
    for (position* p : engine->positions)
        if (p->name == name) return p;
    return nullptr;
}

int bots_in_play(engine_instance* engine, const team* t)
{
    int n = 0;
    for (const client* c : engine->clients)
        if (c->is_bot && c->player && c->team == t) ++n;
    return n;
}

class local_match : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_keeper::hold(); }
    static void TearDownTestSuite() { display_keeper::release(); }

    game_instance app;
    match_layers layers{app};
    graphics_instance* graphics = nullptr;
    engine_instance* engine = nullptr;
    video::IImage* frame = nullptr;
    team* kings = nullptr;
    team* foxes = nullptr;
    position* center = nullptr;

    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
        fake_now = 100000;
        set_process_clock(fake_clock);
        game = &app;
        app.network_type = match_role::local;
        app.sound_enabled = false;
        graphics = new graphics_instance();
        graphics->game = &app;
        graphics->depth = 24;
        graphics->double_buffer = false;
        app.graphics = graphics;
        testing::internal::CaptureStdout();
        const bool opened = graphics->initialize();
        const std::string console = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(opened) << console;
        ASSERT_TRUE(layers.begin()) << layers.console;
        engine = layers.engine;
        // A frame every 100 ms of match time keeps the run short on a
        // software renderer; the simulation still takes every 8 ms step.
        graphics->frame_interval = 100.0f;
        kings = team_named(engine, L"Kings");
        foxes = team_named(engine, L"Foxes");
        center = position_named(engine, L"Center");
        ASSERT_NE(kings, nullptr);
        ASSERT_NE(foxes, nullptr);
        ASSERT_NE(center, nullptr);
    }

    void TearDown() override
    {
        if (frame) frame->drop();
        layers.end();
        if (graphics) {
            testing::internal::CaptureStdout();
            graphics->deinitialize();
            testing::internal::GetCapturedStdout();
            delete graphics;
        }
        app.graphics = nullptr;
        game = nullptr;
        set_process_clock(nullptr);
    }

    // Passes of the main loop, one simulation step each.
    void run_steps(int steps) { run_passes(steps, STEP_MS); }

    // Passes of the main loop `ms` apart on the match clock, as a machine
    // that takes that long per frame runs them.
    void run_passes(int passes, int ms)
    {
        testing::internal::CaptureStdout();
        bool running = true;
        for (int i = 0; i < passes && running; ++i) {
            fake_now += ms;
            running = engine->loop_once();
        }
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(running);
    }

    void key(EKEY_CODE code, bool down)
    {
        SEvent e{};
        e.EventType = EET_KEY_INPUT_EVENT;
        e.KeyInput.Key = code;
        e.KeyInput.PressedDown = down;
        graphics->event_receiver->OnEvent(e);
    }

    // A click on a selection-window button, as the GUI reports it.
    bool click(const char* name)
    {
        gui::IGUIElement* button = find_button(engine->view->team_window, name);
        if (!button) return false;
        SEvent e{};
        e.EventType = EET_GUI_EVENT;
        e.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
        e.GUIEvent.Caller = button;
        testing::internal::CaptureStdout();
        graphics->event_receiver->OnEvent(e);
        testing::internal::GetCapturedStdout();
        return true;
    }

    static gui::IGUIElement* find_button(gui::IGUIElement* window, const char* name)
    {
        if (!window) return nullptr;
        for (gui::IGUIElement* child : window->getChildren())
            if (child->getType() == gui::EGUIET_BUTTON && std::string(child->getName()) == name) return child;
        return nullptr;
    }

    // The next frame the engine draws, read back.
    void capture(const char* name)
    {
        graphics->last_frame_time = fake_now - 1000000;
        engine->loop_graphics();
        if (frame) frame->drop();
        frame = graphics->driver->createScreenShot();
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->getDimension(), core::dimension2d<u32>(1024, 768));
        if (const char* dir = std::getenv("KORVANE_SHOTS_DIR"))
            graphics->driver->writeImageToFile(frame, (std::string(dir) + "/" + name + ".png").c_str());
    }

    video::SColor at(s32 x, s32 y) const { return frame->getPixel(static_cast<u32>(x), static_cast<u32>(y)); }

    template <typename P>
    int count(core::rect<s32> r, P pass) const
    {
        int n = 0;
        for (s32 y = std::max(0, r.UpperLeftCorner.Y); y < std::min(768, r.LowerRightCorner.Y); ++y)
            for (s32 x = std::max(0, r.UpperLeftCorner.X); x < std::min(1024, r.LowerRightCorner.X); ++x)
                if (pass(at(x, y))) ++n;
        return n;
    }

    // Mean of red minus blue over a rectangle: the tint of a HUD box.
    double red_minus_blue(core::rect<s32> r) const
    {
        double sum = 0.0;
        int n = 0;
        for (s32 y = r.UpperLeftCorner.Y; y < r.LowerRightCorner.Y; ++y)
            for (s32 x = r.UpperLeftCorner.X; x < r.LowerRightCorner.X; ++x) {
                sum += static_cast<double>(at(x, y).getRed()) - static_cast<double>(at(x, y).getBlue());
                ++n;
            }
        return n ? sum / n : 0.0;
    }

    // Where a world point lands in the frame; false when it is behind the
    // camera or off the screen.
    bool on_screen(core::vector3df p, core::position2di& out) const
    {
        scene::ICameraSceneNode* camera = graphics->camera;
        const core::vector3df look = camera->getTarget() - camera->getAbsolutePosition();
        if (look.dotProduct(p - camera->getAbsolutePosition()) <= 0.0f) return false;
        out = graphics->scene_manager->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(p, camera);
        return out.X >= 0 && out.X < 1024 && out.Y >= 80 && out.Y < 768;
    }

    static core::vector3df body_position(const player* p)
    {
        const dReal* x = dBodyGetPosition(p->body->body);
        return core::vector3df(static_cast<f32>(x[0]), static_cast<f32>(x[1]), static_cast<f32>(x[2]));
    }

    // The skater's forward axis (its body's local +Z) on the ice plane.
    static core::vector3df forward_of(const player* p)
    {
        const dReal* r = dBodyGetRotation(p->body->body);
        core::vector3df f(static_cast<f32>(r[2]), 0.0f, static_cast<f32>(r[10]));
        return f.normalize();
    }
};

// Kit colours as they come out of the lights: the hue survives shading.
bool reddish(video::SColor c) { return c.getRed() > 70 && c.getRed() > 2 * c.getGreen() && c.getRed() > 2 * c.getBlue(); }
bool bluish(video::SColor c)
{
    return c.getBlue() > 70 && c.getBlue() > c.getRed() * 2 && c.getBlue() > c.getGreen() + 30;
}

TEST_F(local_match, bots_fill_every_place_but_the_users_and_never_take_it)
{
    // At the start the user spectates behind the selection window, with a
    // full opposing team and five team mates already on the ice.
    ASSERT_NE(engine->local_client, nullptr);
    EXPECT_EQ(engine->local_player, nullptr);
    ASSERT_NE(engine->view->team_window, nullptr);
    EXPECT_TRUE(engine->view->team_window->isVisible());
    EXPECT_EQ(bots_in_play(engine, foxes), static_cast<int>(engine->positions.size()));
    EXPECT_EQ(bots_in_play(engine, kings), static_cast<int>(engine->positions.size()) - 1);
    EXPECT_FALSE(engine->slot_taken(kings->id, center->id));

    // A bot's place is refused with a notice, and the bots keep their places
    // while the match runs.
    position* wing = position_named(engine, L"Left Wing");
    ASSERT_NE(wing, nullptr);
    EXPECT_FALSE(engine->request_enter_gameplay(engine->local_client, kings->id, wing->id));
    EXPECT_EQ(engine->local_player, nullptr);
    EXPECT_NE(engine->chat_lines[0].find(L"taken"), std::wstring::npos) << std::string(
        engine->chat_lines[0].begin(), engine->chat_lines[0].end());
    run_steps(STEPS_PER_SECOND);
    EXPECT_FALSE(engine->slot_taken(kings->id, center->id)) << "a bot took the user's place";

    // The open place is the user's through its button.
    const std::string name = std::to_string(kings->id) + "_" + std::to_string(center->id);
    ASSERT_TRUE(click(name.c_str()));
    ASSERT_NE(engine->local_player, nullptr);
    EXPECT_EQ(engine->local_client->team, kings);
    EXPECT_EQ(engine->local_client->position, center);
    EXPECT_FALSE(engine->view->team_window->isVisible());

    // A restart of play (after a goal or a period) puts everyone back on the
    // ice, the user included and still at centre.
    engine->start_play();
    ASSERT_NE(engine->local_player, nullptr);
    EXPECT_EQ(engine->local_player->position, center);
    EXPECT_EQ(bots_in_play(engine, foxes) + bots_in_play(engine, kings),
              2 * static_cast<int>(engine->positions.size()) - 1);
    EXPECT_EQ(engine->players.size(), 2 * engine->positions.size());

    // Leaving the team frees the place again, and no bot moves into it.
    ASSERT_TRUE(engine->request_leave_team(engine->local_client));
    run_steps(STEPS_PER_SECOND / 2);
    EXPECT_FALSE(engine->slot_taken(kings->id, center->id));
    EXPECT_TRUE(engine->view->team_window->isVisible());
}

TEST_F(local_match, user_skates_forward_on_w_and_sees_the_match)
{
    // The very first frame: the rink from the spectator camera behind the
    // selection window.
    run_steps(2);
    capture("local_match_start");
    // Only the open place can be clicked; the bots' places show their names.
    const std::string open_place = std::to_string(kings->id) + "_" + std::to_string(center->id);
    int enabled = 0, held = 0;
    for (const gui::IGUIElement* child : engine->view->team_window->getChildren()) {
        if (child->getType() != gui::EGUIET_BUTTON || child->getID() != GUI_BUTTON_SET_TEAM_POSITION) continue;
        if (child->isEnabled()) {
            ++enabled;
            EXPECT_EQ(std::string(child->getName()), open_place);
        } else if (std::wstring(child->getText()).find(L": ") != std::wstring::npos) {
            ++held;
        }
    }
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(held, 2 * static_cast<int>(engine->positions.size()) - 1);

    // "Spectate" shows the whole rink from the start pose: bright ice
    // around centre ice, lit alike from end to end.
    ASSERT_TRUE(click("Spectate"));
    EXPECT_FALSE(engine->view->team_window->isVisible());
    run_steps(2);
    capture("spectator_start");
    const auto ice = [](video::SColor c) { return c.getRed() > 150 && c.getGreen() > 150 && c.getBlue() > 150; };
    core::position2di centre_ice;
    ASSERT_TRUE(on_screen(core::vector3df(0, 0, 0), centre_ice));
    EXPECT_GT(count(core::rect<s32>(centre_ice.X - 150, centre_ice.Y - 30, centre_ice.X + 150, centre_ice.Y + 30), ice),
              300 * 60 / 2)
        << "centre ice at " << centre_ice.X << "," << centre_ice.Y;
    // Evenly lit: the ice near each end is as bright as at centre.
    for (float z : {-400.0f, 400.0f}) {
        core::position2di end;
        ASSERT_TRUE(on_screen(core::vector3df(0, 0, z), end)) << z;
        const video::SColor here = at(end.X, end.Y + 10);
        EXPECT_TRUE(ice(here)) << "ice at z " << z << ": " << here.getRed() << "," << here.getGreen() << ","
                               << here.getBlue();
    }
    // The boards across the ice show their white inner face; the stands
    // behind them are darker.
    core::position2di board;
    ASSERT_TRUE(on_screen(core::vector3df(-262, 20, 0), board));
    const auto light = [](video::SColor c) { return c.getRed() + c.getGreen() + c.getBlue() > 500; };
    EXPECT_GT(count(core::rect<s32>(board.X - 40, board.Y - 2, board.X + 40, board.Y + 2), light), 120)
        << "boards at " << board.X << "," << board.Y;

    // 0 reopens the selection window; the user takes the open place.
    key(KEY_KEY_0, true);
    run_steps(1);
    key(KEY_KEY_0, false);
    EXPECT_TRUE(engine->view->team_window->isVisible());
    ASSERT_TRUE(click(open_place.c_str()));
    ASSERT_NE(engine->local_player, nullptr);

    // Standing still for a second, the user's skater stays on its spot.
    run_steps(STEPS_PER_SECOND);
    player* own = engine->local_player;
    ASSERT_NE(own, nullptr);
    const core::vector3df rest = body_position(own);
    run_steps(STEPS_PER_SECOND / 2);
    ASSERT_EQ(engine->local_player, own);
    EXPECT_LT(body_position(own).getDistanceFrom(rest), 15.0f) << "drifts without input";

    capture("skater_view");
    // The score clock: white text in the clock box, centred on x 402; the
    // team boxes tinted red (Kings) and blue (Foxes).
    const auto white = [](video::SColor c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; };
    EXPECT_GT(count(core::rect<s32>(328, 32, 476, 64), white), 30);
    EXPECT_EQ(count(core::rect<s32>(328, 32, 340, 64), white), 0) << "clock text is centred";
    EXPECT_GT(red_minus_blue(core::rect<s32>(40, 36, 170, 40)), red_minus_blue(core::rect<s32>(188, 36, 318, 40)) + 20);
    // The mini-map in the top right corner: the rink plan is lit, and the
    // user's own ringed marker sits at the skater's place in the Kings' red.
    const int map_left = 1024 - static_cast<int>(engine->view->map_scale * engine->map_width);
    const int map_bottom = static_cast<int>(engine->view->map_scale * engine->map_height);
    EXPECT_GT(count(core::rect<s32>(map_left, 0, 1024, map_bottom), [](video::SColor c) { return c.getRed() > 40; }),
              (1024 - map_left) * map_bottom / 2);
    const core::vector3df own_at = body_position(own);
    const core::position2di own_marker(map_left + (1024 - map_left) / 2 - static_cast<int>(own_at.X * engine->view->map_scale),
                                       map_bottom / 2 + static_cast<int>(own_at.Z * engine->view->map_scale));
    EXPECT_GT(count(core::rect<s32>(own_marker.X - 8, own_marker.Y - 8, own_marker.X + 8, own_marker.Y + 8), reddish), 4);

    // The opponents face the user at the faceoff: Foxes blue where they
    // stand, and the black puck on the white ice in front.
    int foxes_seen = 0;
    for (const player* p : engine->players) {
        if (p->team != foxes) continue;
        core::position2di s;
        if (!on_screen(body_position(p) + core::vector3df(0, 25, 0), s)) continue;
        if (count(core::rect<s32>(s.X - 12, s.Y - 12, s.X + 12, s.Y + 12), bluish) > 5) ++foxes_seen;
    }
    EXPECT_GE(foxes_seen, 2);
    ASSERT_FALSE(engine->active_objects.empty());
    const dReal* puck = dBodyGetPosition(engine->active_objects.front()->_physics_object->body);
    core::position2di puck_at;
    ASSERT_TRUE(on_screen(core::vector3df(static_cast<f32>(puck[0]), static_cast<f32>(puck[1]),
                                          static_cast<f32>(puck[2])),
                          puck_at));
    EXPECT_GT(count(core::rect<s32>(puck_at.X - 6, puck_at.Y - 6, puck_at.X + 6, puck_at.Y + 6),
                    [](video::SColor c) { return c.getRed() < 60 && c.getGreen() < 60 && c.getBlue() < 60; }),
              3)
        << "puck at " << puck_at.X << "," << puck_at.Y;

    // Bots skate on their own: where each stands now.
    std::vector<core::vector3df> bots_before;
    for (const bot* b : engine->bots)
        if (b->client && b->client->player) bots_before.push_back(body_position(b->client->player));

    // Out of the crowd at centre ice: D turns the skater right, then W held
    // through the receiver drives it along its new heading.
    key(KEY_KEY_D, true);
    run_steps(STEPS_PER_SECOND / 2);
    key(KEY_KEY_D, false);
    const core::vector3df start = body_position(own);
    const core::vector3df heading = forward_of(own);
    EXPECT_GT(heading.X, 0.2f) << "D turns right, toward +X for a skater facing +Z";
    float top_speed = 0.0f;
    key(KEY_KEY_W, true);
    for (int i = 0; i < 3 * STEPS_PER_SECOND; ++i) {
        run_steps(1);
        top_speed = std::max(top_speed, own->forward_speed);
    }
    key(KEY_KEY_W, false);
    ASSERT_EQ(engine->local_player, own);
    const core::vector3df moved = body_position(own) - start;
    EXPECT_GT(moved.dotProduct(heading), 100.0f) << "moved " << moved.X << "," << moved.Y << "," << moved.Z;
    EXPECT_GT(top_speed, 0.5f * own->max_speed);
    EXPECT_LE(top_speed, 1.05f * own->max_speed);

    // Back toward centre ice, where the bots chase the puck: Left Shift
    // brakes, then A held until the skater faces there.
    key(KEY_LSHIFT, true);
    run_steps(STEPS_PER_SECOND);
    key(KEY_LSHIFT, false);
    EXPECT_LT(std::fabs(own->forward_speed), 0.25f * top_speed) << "Left Shift brakes";
    key(KEY_KEY_A, true);
    for (int i = 0; i < 3 * STEPS_PER_SECOND; ++i) {
        core::vector3df to_centre = -body_position(own);
        to_centre.Y = 0.0f;
        if (forward_of(own).dotProduct(to_centre.normalize()) > 0.9f) break;
        run_steps(1);
    }
    key(KEY_KEY_A, false);
    EXPECT_GT(forward_of(own).dotProduct(core::vector3df(-body_position(own).X, 0, -body_position(own).Z).normalize()),
              0.8f);
    capture("play_with_bots");
    // Skaters of both teams in sight, each in its own colour.
    int seen[2] = {0, 0};
    for (const player* p : engine->players) {
        if (p == own) continue;
        core::position2di s;
        if (!on_screen(body_position(p) + core::vector3df(0, 25, 0), s)) continue;
        const core::rect<s32> around(s.X - 10, s.Y - 10, s.X + 10, s.Y + 10);
        if (p->team == kings && count(around, reddish) > 5) ++seen[0];
        if (p->team == foxes && count(around, bluish) > 5) ++seen[1];
    }
    EXPECT_GE(seen[0], 1) << "Kings in red";
    EXPECT_GE(seen[1], 1) << "Foxes in blue";
    // The goalies hold their creases, and a skater may stand on its spot
    // a while; most of the others are off after the puck or to their spots.
    std::size_t i = 0;
    int skaters = 0, skaters_moved = 0;
    for (const bot* b : engine->bots) {
        if (!b->client || !b->client->player) continue;
        ASSERT_LT(i, bots_before.size());
        const float moved_by = body_position(b->client->player).getDistanceFrom(bots_before[i++]);
        if (b->brain.role == BOT_ROLE_GOALIE) continue;
        ++skaters;
        if (moved_by > 20.0f) ++skaters_moved;
    }
    EXPECT_EQ(i, bots_before.size());
    EXPECT_GE(skaters, 8);
    EXPECT_GE(3 * skaters_moved, 2 * skaters) << skaters_moved << " of " << skaters << " bot skaters moved";
}

// A machine that draws slowly (40 ms a frame, five steps' worth) still
// simulates in real time: every 8 ms step runs, and a held key acts in each
// of them, so the spectator flies as far in a second as at full frame rate.
TEST_F(local_match, slow_frames_keep_the_simulation_in_real_time)
{
    ASSERT_TRUE(click("Spectate"));
    float flown[2] = {0.0f, 0.0f};
    const int pass_ms[2] = {STEP_MS, 5 * STEP_MS};
    for (int run = 0; run < 2; ++run) {
        engine->view->reset_spectate();
        engine->view->spectate_speed_forward = 0.0f;
        const float start_x = graphics->camera->getPosition().X;
        const unsigned int steps_before = app.physics->step_count;
        key(KEY_NUMPAD8, true);
        run_passes(1000 / pass_ms[run], pass_ms[run]);
        key(KEY_NUMPAD8, false);
        EXPECT_EQ(app.physics->step_count - steps_before, 125u) << "passes of " << pass_ms[run] << " ms";
        flown[run] = start_x - graphics->camera->getPosition().X;  // yaw -pi/2 flies toward -X
    }
    EXPECT_GT(flown[0], 50.0f);
    EXPECT_NEAR(flown[1], flown[0], 1e-2f);
}

// Leaving out what cannot be seen (see-through helper visuals, whatever
// lies outside the view) and drawing fixed scenery in batches must not
// change the picture: the match's 3D scene drawn that way and drawn whole,
// node by node with culling off, as it used to be.
TEST_F(local_match, lean_drawing_keeps_the_picture)
{
    const auto draw = [&](bool everything) {
        std::vector<std::pair<scene::ISceneNode*, u32>> culling;
        if (everything) {
            while (!graphics->batches.empty()) graphics->dissolve_batch(graphics->batches.back());
            for (graphics_object* o : graphics->graphics_objects)
                if (o && o->node) {
                    culling.emplace_back(o->node, o->node->getAutomaticCulling());
                    o->node->setAutomaticCulling(scene::EAC_OFF);
                }
        }
        graphics->driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        if (everything)
            graphics->scene_manager->drawAll();
        else
            graphics->draw_scene();
        graphics->driver->endScene();
        if (everything) {
            for (const auto& [node, type] : culling) node->setAutomaticCulling(type);
            engine->batch_scenery();
        }
        return graphics->driver->createScreenShot();
    };
    int unseen = 0;
    for (const graphics_object* o : graphics->graphics_objects) unseen += o && o->unseen();
    EXPECT_GT(unseen, 50) << "the skaters' helper spheres are left out";
    std::size_t batched = 0;
    for (const scenery_batch* batch : graphics->batches) batched += batch->members.size();
    EXPECT_GT(batched, 100u) << "stands, boards and markings are batched";

    // From the spectator's start (the whole rink) and from a skater's eyes
    // (much of the rink behind the camera).
    ASSERT_TRUE(click("Spectate"));
    run_steps(2);
    for (int view = 0; view < 2; ++view) {
        if (view == 1) {
            key(KEY_KEY_0, true);
            run_steps(1);
            key(KEY_KEY_0, false);
            ASSERT_TRUE(click((std::to_string(kings->id) + "_" + std::to_string(center->id)).c_str()));
            run_steps(STEPS_PER_SECOND / 2);
        }
        video::IImage* whole = draw(true);
        video::IImage* lean = draw(false);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(lean, nullptr);
        int differ = 0, far_off = 0;
        for (u32 y = 0; y < 768; ++y)
            for (u32 x = 0; x < 1024; ++x) {
                const video::SColor p = whole->getPixel(x, y), q = lean->getPixel(x, y);
                if (p == q) continue;
                ++differ;
                const int d = std::abs(static_cast<int>(p.getRed()) - static_cast<int>(q.getRed())) +
                              std::abs(static_cast<int>(p.getGreen()) - static_cast<int>(q.getGreen())) +
                              std::abs(static_cast<int>(p.getBlue()) - static_cast<int>(q.getBlue()));
                far_off += d > 24;
            }
        if (const char* dir = std::getenv("KORVANE_SHOTS_DIR")) {
            graphics->driver->writeImageToFile(whole, (std::string(dir) + "/whole_" + std::to_string(view) + ".png").c_str());
            graphics->driver->writeImageToFile(lean, (std::string(dir) + "/lean_" + std::to_string(view) + ".png").c_str());
        }
        whole->drop();
        lean->drop();
        // Scenery placed once on the processor and placed by the renderer
        // differ in the last bits, and markings lying on each other may be
        // drawn in another order: pixels along edges turn over (about 0.1 %
        // seen), nothing more.
        std::printf("view %d: %d pixels differ, %d by more than a shade\n", view, differ, far_off);
        EXPECT_LT(differ, 1024 * 768 / 200) << "view " << view;
        EXPECT_LT(far_off, 1024 * 768 / 400) << "view " << view;
    }
}

// A dedicated server runs the default mod without bots: network users take
// every place.
TEST(local_match_roles, server_match_has_no_bots)
{
    game_instance app;
    game = &app;
    app.network_type = match_role::server;
    app.graphics_enabled = false;
    app.sound_enabled = false;
    match_layers layers(app);
    ASSERT_TRUE(layers.begin()) << layers.console;
    EXPECT_TRUE(layers.engine->bots.empty());
    EXPECT_TRUE(layers.engine->players.empty());
    EXPECT_TRUE(layers.engine->clients.empty());
    EXPECT_EQ(layers.engine->teams.size(), 2u);
    layers.end();
    game = nullptr;
}

}  // namespace
