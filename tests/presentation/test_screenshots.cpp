// Real OpenGL frames under X (xvfb-run in `make test`): a scene of
// primitives with a shadow and text, the main menu and the options screen,
// checked pixel by pixel. With KORVANE_SHOTS_DIR set the frames are also
// written there as PNG files to be looked at.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/constants.h"
#include "graphics_fixture.h"
#include "presentation/graphics_object.h"
#include "presentation/truetype_font.h"

using namespace irr;

namespace {

class screenshots : public graphics_fixture {
protected:
    video::IImage* frame = nullptr;

    void SetUp() override
    {
        graphics_fixture::SetUp();
        if (!have_display()) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
        graphics->depth = 24;
        ASSERT_TRUE(open(false)) << console;
        ASSERT_EQ(graphics->driver->getDriverType(), video::EDT_OPENGL);
    }

    void TearDown() override
    {
        if (frame) frame->drop();
        graphics_fixture::TearDown();
    }

    // Draws one frame like the game loops do (scene, GUI, then `overlay`)
    // and reads it back.
    template <typename F>
    void capture(const char* name, F overlay)
    {
        for (int i = 0; i < 3; ++i) graphics->device->run();
        graphics->driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        graphics->scene_manager->drawAll();
        graphics->gui->drawAll();
        overlay();
        graphics->driver->endScene();
        if (frame) frame->drop();
        frame = graphics->driver->createScreenShot();
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->getDimension(), core::dimension2d<u32>(1024, 768));
        if (const char* dir = std::getenv("KORVANE_SHOTS_DIR"))
            graphics->driver->writeImageToFile(frame, (std::string(dir) + "/" + name + ".png").c_str());
    }

    // Reads back what the window shows now.
    void read_back(const char* name)
    {
        if (frame) frame->drop();
        frame = graphics->driver->createScreenShot();
        ASSERT_NE(frame, nullptr);
        if (const char* dir = std::getenv("KORVANE_SHOTS_DIR"))
            graphics->driver->writeImageToFile(frame, (std::string(dir) + "/" + name + ".png").c_str());
    }

    // Runs the menu loop's passes that draw `frames` frames.
    void menu_frames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            graphics->last_frame_time = -100000;  // due now
            ASSERT_TRUE(app.perform_menu_frame());
        }
    }

    video::SColor at(s32 x, s32 y) const { return frame->getPixel(static_cast<u32>(x), static_cast<u32>(y)); }

    static int brightness(video::SColor c) { return static_cast<int>(c.getRed() + c.getGreen() + c.getBlue()); }

    // Pixels in a rectangle of the frame that pass a test.
    template <typename P>
    int count(core::rect<s32> r, P pass) const
    {
        int n = 0;
        for (s32 y = r.UpperLeftCorner.Y; y < r.LowerRightCorner.Y; ++y)
            for (s32 x = r.UpperLeftCorner.X; x < r.LowerRightCorner.X; ++x)
                if (pass(at(x, y))) ++n;
        return n;
    }

    core::position2di screen_of(core::vector3df p) const
    {
        return graphics->scene_manager->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
            p, graphics->camera);
    }
};

bool is_yellow(video::SColor c) { return c.getRed() > 150 && c.getGreen() > 150 && c.getBlue() < 80; }

TEST_F(screenshots, primitives_shadow_and_text)
{
    graphics->shadow_flag = true;
    graphics_object* floor = graphics->create_plane(400, 400);
    floor->set_color(200, 200, 200, 255);
    graphics_object* cube = graphics->create_cube(20, 20, 20);
    cube->set_color(220, 30, 30, 255);
    cube->set_position(-50, 10, 40);
    graphics_object* sphere = graphics->create_sphere(10);
    sphere->set_color(30, 220, 30, 255);
    sphere->set_position(0, 10, 0);
    graphics_object* cylinder = graphics->create_cylinder(8, 20);
    cylinder->set_color(30, 30, 220, 255);
    cylinder->set_position(50, 0, -40);
    for (graphics_object* o : {floor, cube, sphere, cylinder}) {
        ASSERT_EQ(o->node->getChildren().size(), 1u);
        scene::ISceneNode* carrier = *o->node->getChildren().begin();
        ASSERT_EQ(carrier->getChildren().size(), 1u);
        EXPECT_EQ((*carrier->getChildren().begin())->getType(), scene::ESNT_SHADOW_VOLUME);
    }

    // A light high on the right throws the shadows to the left.
    scene::ILightSceneNode* light =
        graphics->scene_manager->addLightSceneNode(nullptr, core::vector3df(200, 150, -50), video::SColorf(1, 1, 1), 1000);
    light->getLightData().Attenuation = core::vector3df(1, 0, 0);
    graphics->camera->setPosition(core::vector3df(0, 110, -150));
    graphics->camera->setTarget(core::vector3df(0, 0, 10));

    capture("scene", [&] {
        graphics->set_color(255, 255, 0, 255);
        graphics->draw_text(20, 20, TEXT_SIZE_SMALLEST, L"Korvane 16 px");
        graphics->draw_shadow_text(20, 60, TEXT_SIZE_LARGEST, L"Korvane 28 px");
        graphics->draw_text(512, 740, TEXT_SIZE_MEDIUM, L"centred", true, true);
    });

    // Each primitive shows its own colour where its centre projects.
    const struct {
        core::vector3df centre;
        int channel;  // 0 red, 1 green, 2 blue
        const char* name;
    } shapes[] = {{{-50, 10, 40}, 0, "cube"}, {{0, 10, 0}, 1, "sphere"}, {{50, 10, -40}, 2, "cylinder"}};
    for (const auto& s : shapes) {
        // The brightest pixel near the centre: the light comes from the side.
        const core::position2di p = screen_of(s.centre);
        video::SColor c = at(p.X, p.Y);
        for (s32 y = p.Y - 5; y <= p.Y + 5; ++y)
            for (s32 x = p.X - 5; x <= p.X + 5; ++x)
                if (brightness(at(x, y)) > brightness(c)) c = at(x, y);
        const u32 rgb[3] = {c.getRed(), c.getGreen(), c.getBlue()};
        EXPECT_GT(rgb[s.channel], 60u) << s.name << " at " << p.X << "," << p.Y;
        for (int k = 0; k < 3; ++k) {
            if (k != s.channel) {
                EXPECT_GT(rgb[s.channel], 2 * rgb[k]) << s.name << " channel " << k;
            }
        }
    }

    // The cube's shadow lies on the floor to its left; the same spot in
    // front of the sphere is lit.
    const core::position2di shadowed = screen_of({-75, 0, 45});
    const core::position2di lit = screen_of({-75, 0, -80});
    const int dark = brightness(at(shadowed.X, shadowed.Y));
    const int bright = brightness(at(lit.X, lit.Y));
    EXPECT_GT(bright, 100) << "the floor is lit";
    EXPECT_LT(dark * 100, bright * 85) << "shadow " << dark << " vs lit " << bright;

    // Text: top left at the given point, taller in the larger font.
    const auto rows_with_yellow = [&](s32 top, s32 bottom) {
        s32 first = -1, last = -1;
        for (s32 y = top; y < bottom; ++y)
            if (count(core::rect<s32>(0, y, 400, y + 1), is_yellow) > 0) {
                if (first < 0) first = y;
                last = y;
            }
        return last >= first && first >= 0 ? last - first + 1 : 0;
    };
    const int small_rows = rows_with_yellow(18, 50);
    const int large_rows = rows_with_yellow(56, 100);
    EXPECT_GE(small_rows, 10);
    EXPECT_GT(large_rows, small_rows + 4);
    EXPECT_EQ(count(core::rect<s32>(0, 0, 1024, 18), is_yellow), 0);
    EXPECT_EQ(count(core::rect<s32>(0, 20, 18, 100), is_yellow), 0) << "nothing left of x = 20";
    EXPECT_GT(count(core::rect<s32>(20, 20, 60, 45), is_yellow), 20);
    // The shadow copy sits one pixel up and left, in a fifth of the colour.
    EXPECT_GT(count(core::rect<s32>(19, 59, 400, 100),
                    [](video::SColor c) { return c.getRed() > 20 && c.getRed() < 90 && c.getBlue() < 20; }),
              0);
    // Centred text straddles the middle of the window.
    EXPECT_GT(count(core::rect<s32>(430, 725, 512, 755), is_yellow), 10);
    EXPECT_GT(count(core::rect<s32>(512, 725, 594, 755), is_yellow), 10);
}

TEST_F(screenshots, main_menu_and_options)
{
    app.create_gui();
    capture("main_menu", [] {});
    // The menu window in the middle, black around it.
    EXPECT_EQ(brightness(at(100, 100)), 0);
    EXPECT_GT(brightness(at(512, 384)), 60);
    // Each button shows its caption: some pixels differ from its face.
    for (int id : {GUI_BUTTON_MAIN_MENU_SINGLE_PLAYER, GUI_BUTTON_MAIN_MENU_MULTIPLAYER, GUI_BUTTON_MAIN_MENU_OPTIONS,
                   GUI_BUTTON_MAIN_MENU_EXIT}) {
        const core::rect<s32> r = app.main_menu_window->getElementFromId(id)->getAbsolutePosition();
        const video::SColor face = at(r.UpperLeftCorner.X + 4, r.getCenter().Y);
        const int text = count(core::rect<s32>(r.UpperLeftCorner.X + 6, r.UpperLeftCorner.Y + 6,
                                               r.LowerRightCorner.X - 6, r.LowerRightCorner.Y - 6),
                               [&](video::SColor c) { return std::abs(brightness(c) - brightness(face)) > 120; });
        EXPECT_GT(text, 30) << id;
    }

    app.menu_options();
    capture("options", [] {});
    EXPECT_EQ(brightness(at(100, 100)), 0);
    EXPECT_GT(brightness(at(512 - 300, 384 + 200)), 60) << "options window body";
    // White captions on the first tab.
    const core::rect<s32> tab = app.options_player_name->getParent()->getAbsolutePosition();
    EXPECT_GT(count(core::rect<s32>(tab.UpperLeftCorner.X + 16, tab.UpperLeftCorner.Y + 8,
                                    tab.UpperLeftCorner.X + 272, tab.UpperLeftCorner.Y + 34),
                    [](video::SColor c) { return brightness(c) > 700; }),
              20);

    // The graphics tab ends with the anti-aliasing list, inside the tab.
    static_cast<gui::IGUITabControl*>(app.options_player_name->getParent()->getParent())->setActiveTab(1);
    capture("options_graphics", [] {});
    const core::rect<s32> samples = app.options_antialias->getAbsolutePosition();
    EXPECT_TRUE(app.options_antialias->getParent()->getAbsolutePosition().isRectCollided(samples));
    EXPECT_LT(samples.LowerRightCorner.Y, app.options_window->getAbsolutePosition().UpperLeftCorner.Y + 416);
    EXPECT_GT(count(samples, [](video::SColor c) { return brightness(c) > 300; }), 200);

    // The sound tab's second column ("Sound, GUI") sits beside the first.
    // Tab pages are children of the tab control.
    static_cast<gui::IGUITabControl*>(app.options_player_name->getParent()->getParent())->setActiveTab(4);
    capture("options_sound", [] {});
    const core::rect<s32> gui_box = app.options_volume_gui->getAbsolutePosition();
    const core::rect<s32> master_box = app.options_volume_master->getAbsolutePosition();
    EXPECT_EQ(gui_box.UpperLeftCorner.Y, master_box.UpperLeftCorner.Y);
    // Spin boxes draw a light edit field with dark digits.
    for (const core::rect<s32>& r : {gui_box, master_box})
        EXPECT_GT(count(r, [](video::SColor c) { return brightness(c) > 600; }), 200);
}

// "Save" on the options screen, through the menu loop: the frames after it
// show the main menu, whether the window is kept (only the rate changed) or
// made anew (full screen asked for; Xvfb keeps it a window).
TEST_F(screenshots, the_frames_after_save_show_the_main_menu)
{
    const std::filesystem::path config =
        std::filesystem::path(testing::TempDir()) / ("korvane_save_" + std::to_string(::getpid()) + ".ini");
    app.config_path = config.string();
    const struct {
        const char* name;
        void (*edit)(game_instance&);
        bool new_window;
    } cases[] = {
        {"rate", [](game_instance& a) { a.options_rate->setSelected(1); }, false},
        {"fullscreen", [](game_instance& a) { a.options_fullscreen->setChecked(true); }, true},
    };
    const core::position2di options_only(512 - 300, 384 + 200);  // inside the options window, outside the menu
    for (const auto& c : cases) {
        app.create_gui();
        app.menu_options();
        menu_frames(3);
        read_back((std::string("before_save_") + c.name).c_str());
        ASSERT_GT(brightness(at(options_only.X, options_only.Y)), 60) << c.name << ": the options screen shows";

        c.edit(app);
        gui::IGUIElement* save = app.options_window->getElementFromId(GUI_BUTTON_OPTIONS_SAVE);
        ASSERT_NE(save, nullptr);
        SEvent e{};
        e.EventType = EET_MOUSE_INPUT_EVENT;
        e.MouseInput.X = save->getAbsolutePosition().getCenter().X;
        e.MouseInput.Y = save->getAbsolutePosition().getCenter().Y;
        for (EMOUSE_INPUT_EVENT kind : {EMIE_MOUSE_MOVED, EMIE_LMOUSE_PRESSED_DOWN, EMIE_LMOUSE_LEFT_UP}) {
            e.MouseInput.Event = kind;
            graphics->device->postEventFromUser(e);
        }
        testing::internal::CaptureStdout();
        menu_frames(3);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("De-Initializing Graphics...") != std::string::npos, c.new_window) << c.name << "\n" << out;
        read_back((std::string("after_save_") + c.name).c_str());
        ASSERT_EQ(frame->getDimension(), core::dimension2d<u32>(1024, 768));
        EXPECT_EQ(brightness(at(options_only.X, options_only.Y)), 0) << c.name << ": the options screen is gone";
        EXPECT_GT(brightness(at(512, 384)), 60) << c.name << ": the main menu shows";
        EXPECT_EQ(brightness(at(100, 100)), 0) << c.name;
        EXPECT_TRUE(app.main_menu_window->isVisible());
    }
    std::filesystem::remove(config);
}

}  // namespace
