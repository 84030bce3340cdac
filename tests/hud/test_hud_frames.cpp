// Real frames of the overlays over a black scene (skipped without an X
// display; `make test` runs under xvfb-run): score clock, chat, mini-map,
// player list and the goal text, checked on pixels. With KORVANE_SHOTS_DIR set
// the frames are also written there as PNG files to be looked at.

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>
#include <ode/ode.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "input/irrlicht_event_receiver.h"
#include "objects/active_object.h"
#include "objects/net.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/match_view.h"
#include "presentation/graphics_object.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "skater/player.h"

// After GoogleTest: Xlib defines macros (None, Bool) that its headers use.
#include <X11/Xlib.h>

#include "tests/support/display_keeper.h"
#include <unistd.h>

using namespace irr;

namespace {

int32_t fake_now = 0;
int32_t fake_clock() { return fake_now; }

// Two teams (red and blue), three statistics, the local user in play for the
// red team at world (10, 0, 5), a blue skater, a puck and a blue net.
class hud_frames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_keeper::hold(); }
    static void TearDownTestSuite() { display_keeper::release(); }

    game_instance app;
    graphics_instance* graphics = nullptr;
    engine_instance* engine = nullptr;
    video::IImage* frame = nullptr;
    std::vector<physics_object*> parts;
    std::vector<player*> skaters;
    std::vector<active_object*> objects;
    std::vector<net*> nets;
    std::vector<color*> colors;

    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
        fake_now = 100000;
        set_process_clock(fake_clock);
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
        engine = new engine_instance();
        engine->game = &app;
        app.engine = engine;
        game = &app;
        engine->open_view();
        engine->view->map_circle_texture = graphics->driver->getTexture("data/images/circle.png");
        engine->view->map_circle_bordered_texture = graphics->driver->getTexture("data/images/circle_bordered.png");
        ASSERT_NE(engine->view->map_circle_texture, nullptr);
        build_match();
    }

    void TearDown() override
    {
        if (frame) frame->drop();
        if (engine) {
            for (team* t : engine->teams) delete t;
            for (statistic* s : engine->statistics) delete s;
            for (client* c : engine->clients) delete c;
            delete engine;
        }
        for (physics_object* p : parts) delete p;
        for (player* p : skaters) delete p;
        for (active_object* o : objects) delete o;
        for (net* n : nets) delete n;
        for (color* c : colors) delete c;
        app.engine = nullptr;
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

    color* rgb(int r, int g, int b)
    {
        color* c = new color();
        c->r = static_cast<uint8_t>(r);
        c->g = static_cast<uint8_t>(g);
        c->b = static_cast<uint8_t>(b);
        colors.push_back(c);
        return c;
    }

    team* add_team(const wchar_t* name, const wchar_t* abbreviation, color* stick, int score)
    {
        team* t = new team();
        t->id = static_cast<int32_t>(engine->teams.size()) + 1;
        t->name = name;
        t->abbreviation = abbreviation;
        t->color_stick = stick;
        t->color_net = stick;
        t->score = score;
        engine->teams.push_back(t);
        return t;
    }

    // A hidden scene node at a world point, as the physics step leaves it.
    physics_object* body_at(float x, float z)
    {
        physics_object* p = new physics_object();
        p->visual = graphics->create_sphere(1);
        p->visual->node->setPosition(core::vector3df(x, 0, z));
        p->visual->node->setVisible(false);
        parts.push_back(p);
        return p;
    }

    player* add_skater(const char* name, team* t, float x, float z)
    {
        client* c = new client();
        c->id = static_cast<int32_t>(engine->clients.size()) + 1;
        c->name = name;
        c->team = t;
        c->stats = {3, 1, 0};
        player* p = new player();
        p->id = static_cast<int32_t>(skaters.size()) + 1;
        p->_client = c;
        p->team = t;
        p->body = body_at(x, z);
        c->player = p;
        t->players.push_back(p);
        engine->clients.push_back(c);
        engine->players.push_back(p);
        skaters.push_back(p);
        return p;
    }

    void build_match()
    {
        team* red = add_team(L"Red Rockets", L"RED", rgb(220, 0, 0), 3);
        team* blue = add_team(L"Blue Blades", L"BLU", rgb(0, 0, 220), 1);
        for (const wchar_t* abbreviation : {L"G", L"A", L"P"}) {
            statistic* s = new statistic();
            s->abbreviation = abbreviation;
            engine->statistics.push_back(s);
        }
        player* own = add_skater("Player", red, 10, 5);
        engine->local_client = own->_client;
        engine->local_player = own;
        add_skater("Bot 1", blue, -20, 10);
        client* watcher = new client();
        watcher->name = "Watcher";
        engine->clients.push_back(watcher);

        active_object* puck = new active_object();
        puck->initialized = true;
        puck->_physics_object = body_at(-10, -5);
        objects.push_back(puck);
        engine->active_objects.push_back(puck);

        net* n = new net();
        n->team = blue;
        n->z = -12;
        n->width = 4;
        n->depth = 2;
        nets.push_back(n);
        engine->nets.push_back(n);

        engine->view->map_scale = 2.0f;
        engine->map_width = 60.0f;
        engine->map_height = 30.0f;
        engine->view->map_opacity = 0.2f;
        engine->game_clock = 125;
        engine->game_round = 1;
        engine->game_rounds = 4;
    }

    // One frame as the match draws it: scene, GUI, overlays; read back.
    void capture(const char* name)
    {
        for (int i = 0; i < 3; ++i) graphics->device->run();
        graphics->driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        graphics->scene_manager->drawAll();
        graphics->gui->drawAll();
        engine->view->draw_2d();
        graphics->driver->endScene();
        if (frame) frame->drop();
        frame = graphics->driver->createScreenShot();
        ASSERT_NE(frame, nullptr);
        if (const char* dir = std::getenv("KORVANE_SHOTS_DIR"))
            graphics->driver->writeImageToFile(frame, (std::string(dir) + "/" + name + ".png").c_str());
    }

    video::SColor at(s32 x, s32 y) const { return frame->getPixel(static_cast<u32>(x), static_cast<u32>(y)); }

    // Pixels of a rectangle brighter than `level` in all three channels.
    int bright(core::rect<s32> r, u32 level = 150) const
    {
        int n = 0;
        for (s32 y = r.UpperLeftCorner.Y; y < r.LowerRightCorner.Y; ++y)
            for (s32 x = r.UpperLeftCorner.X; x < r.LowerRightCorner.X; ++x) {
                const video::SColor c = at(x, y);
                if (c.getRed() > level && c.getGreen() > level && c.getBlue() > level) ++n;
            }
        return n;
    }

    // Mean x of the bright pixels of a rectangle.
    int bright_centre_x(core::rect<s32> r) const
    {
        long sum = 0;
        int n = 0;
        for (s32 y = r.UpperLeftCorner.Y; y < r.LowerRightCorner.Y; ++y)
            for (s32 x = r.UpperLeftCorner.X; x < r.LowerRightCorner.X; ++x) {
                const video::SColor c = at(x, y);
                if (c.getRed() > 150 && c.getGreen() > 150 && c.getBlue() > 150) {
                    sum += x;
                    ++n;
                }
            }
        return n ? static_cast<int>(sum / n) : -1;
    }
};

TEST_F(hud_frames, score_clock_chat_and_map_over_a_black_scene)
{
    // Chat, newest first: 1 s old, 7 s old (alpha 250), 8 s old (gone), and
    // a newer line behind it that is not reached.
    const struct {
        const wchar_t* text;
        int32_t age;
    } lines[] = {{L"Player: hello", 1000}, {L"Bot 1 joined", 7000}, {L"expired line", 8000}, {L"unreached", 10}};
    for (int i = 0; i < 4; ++i) {
        engine->chat_lines[i] = lines[i].text;
        engine->chat_times[i] = fake_now - lines[i].age;
    }
    capture("hud_score_chat_map");

    // Team boxes tinted with the stick colours, alpha 50 over black.
    const video::SColor red_box = at(36, 60);
    EXPECT_GT(red_box.getRed(), 20u);
    EXPECT_LT(red_box.getBlue(), 5u);
    const video::SColor blue_box = at(184, 60);
    EXPECT_GT(blue_box.getBlue(), 20u);
    EXPECT_LT(blue_box.getRed(), 5u);
    // The clock text "2:05 1" is centred on x 402 in the box 328-476.
    EXPECT_GT(bright(core::rect<s32>(328, 32, 476, 64)), 30);
    EXPECT_NEAR(bright_centre_x(core::rect<s32>(328, 32, 476, 64)), 402, 6);
    EXPECT_EQ(bright(core::rect<s32>(480, 28, 880, 70)), 0) << "nothing right of the clock";
    EXPECT_EQ(bright(core::rect<s32>(0, 80, 400, 120)), 0) << "no resume line without a pause";

    // Chat rows are 20 pixels apart from y 718 upward.
    EXPECT_GT(bright(core::rect<s32>(0, 718, 300, 740)), 20);
    EXPECT_GT(bright(core::rect<s32>(0, 698, 300, 718)), 20);
    EXPECT_EQ(bright(core::rect<s32>(0, 640, 300, 698), 20), 0);

    // Map: white at alpha 51 over black, x 904-1024, y 0-60.
    EXPECT_NEAR(at(906, 57).getRed(), 51, 2);
    EXPECT_EQ(at(902, 57).getRed(), 0u);
    EXPECT_EQ(at(906, 62).getRed(), 0u);
    // The own marker at (944, 40): reddish over the grey.
    const video::SColor own = at(944, 40);
    EXPECT_GT(own.getRed(), own.getGreen() + 30);
    // The blue skater at (-20, 0, 10) maps to (1004, 50).
    const video::SColor other = at(1004, 50);
    EXPECT_GT(other.getBlue(), other.getRed() + 20);
    // The puck at (-10, 0, -5) maps to (984, 20): a dark dot.
    EXPECT_LT(at(984, 20).getRed(), 40u);
    // The blue net at z -12: rectangle (958, 3)-(970, 9).
    const video::SColor goal = at(964, 6);
    EXPECT_GT(goal.getBlue(), goal.getRed() + 40);
}

TEST_F(hud_frames, tab_shows_the_player_list_instead_of_the_clock)
{
    SEvent tab{};
    tab.EventType = EET_KEY_INPUT_EVENT;
    tab.KeyInput.Key = KEY_TAB;
    tab.KeyInput.PressedDown = true;
    graphics->event_receiver->OnEvent(tab);
    capture("hud_player_list");

    // Opaque headers 228 pixels wide: red 32-260, blue 260-488.
    EXPECT_GT(at(258, 34).getRed(), 200u);
    EXPECT_GT(at(262, 34).getBlue(), 200u);
    EXPECT_LT(at(262, 34).getRed(), 20u);
    // The spectators' header is black from 488 to 688 with "Spectating".
    EXPECT_GT(bright(core::rect<s32>(488, 32, 688, 64)), 20);
    EXPECT_EQ(at(490, 34).getRed(), 0u);
    // "Watcher" is listed under it.
    EXPECT_GT(bright(core::rect<s32>(488, 74, 688, 96)), 10);
}

TEST_F(hud_frames, goal_text_in_the_scorers_colour_or_white)
{
    engine->game_state = GAME_STATE_TEAM_POINT;
    const core::rect<s32> goal_area(412, 300, 612, 340);
    capture("hud_goal_unknown_scorer");
    EXPECT_GT(bright(goal_area), 20) << "no scorer: white";

    engine->last_scorer = engine->local_client;
    capture("hud_goal_red_scorer");
    EXPECT_EQ(bright(goal_area, 100), 0);
    int red = 0;
    for (s32 y = 300; y < 340; ++y)
        for (s32 x = 412; x < 612; ++x)
            if (at(x, y).getRed() > 150 && at(x, y).getGreen() < 40) ++red;
    EXPECT_GT(red, 20);
}

// The F10 readout (mid-screen) waits while the game menu is open: it drew
// over the menu's Exit button.
TEST_F(hud_frames, debug_readout_keeps_off_the_open_game_menu)
{
    dInitODE2(0);
    dWorldID world = dWorldCreate();
    physics_object* base = engine->local_player->body;
    base->body = dBodyCreate(world);
    dBodySetPosition(base->body, 12.5, 3.25, -7.0);
    engine->view->create_gui();
    ASSERT_NE(engine->view->menu_window, nullptr);

    // The rows of the readout, across the menu's width.
    const s32 cx = 512, cy = 384;
    const core::rect<s32> rows(cx - 250, cy - 80, cx + 250, cy - 5);
    const auto snapshot = [&](bool overlay) {
        engine->view->debug_overlay = overlay;
        capture(overlay ? "hud_debug_on" : "hud_debug_off");
        std::vector<video::SColor> pixels;
        for (s32 y = rows.UpperLeftCorner.Y; y < rows.LowerRightCorner.Y; ++y)
            for (s32 x = rows.UpperLeftCorner.X; x < rows.LowerRightCorner.X; ++x) pixels.push_back(at(x, y));
        return pixels;
    };
    EXPECT_TRUE(snapshot(true) != snapshot(false)) << "with the menu closed the readout shows";
    engine->view->menu_window->setVisible(true);
    EXPECT_TRUE(snapshot(true) == snapshot(false)) << "with the menu open it does not";

    dBodyDestroy(base->body);
    base->body = nullptr;
    dWorldDestroy(world);
    dCloseODE();
}

}  // namespace
