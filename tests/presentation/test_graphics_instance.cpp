// The graphics layer's life: device parameters, the frame interval, fonts,
// camera, re-initialisation, and how it stays inert without a window.

#include <GL/gl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/constants.h"
#include "common/helpers.h"
#include "graphics_fixture.h"
#include "input/irrlicht_event_receiver.h"
#include "presentation/graphics_object.h"
#include "presentation/truetype_font.h"
#include "presentation/x_display.h"

using namespace irr;

namespace {

using graphics_layer = graphics_fixture;

// The interval is the whole number of milliseconds in a frame, with the fraction dropped: 1000 /
// 60 = 16.67 gives 16, 1000 / 120 gives 8 and 1000 / 30 gives 33.
TEST_F(graphics_layer, frame_interval_follows_the_rate)
{
    const struct {
        int rate;
        float interval;
        const char* line;
    } cases[] = {{60, 16.0f, "\nbuf16\n"}, {120, 8.0f, "\nbuf8\n"}, {30, 33.0f, "\nbuf33\n"}};
    for (const auto& c : cases) {
        graphics->rate = c.rate;
        ASSERT_TRUE(open());
        EXPECT_EQ(graphics->frame_interval, c.interval) << c.rate;
        // The newlines on both sides make this match a complete line, so buf8 cannot be found
        // inside a longer number.
        EXPECT_NE(console.find(c.line), std::string::npos) << console;
        testing::internal::CaptureStdout();
        // Closing between cases makes each open a fresh start; otherwise a mere change of rate
        // would keep the device.
        graphics->deinitialize();
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(graphics_layer, initialize_announces_the_mode_and_sets_up_the_scene)
{
    // Given in degrees on the application and read during initialize; the camera holds it in
    // radians, hence the conversion below.
    app.fov = 90.0f;
    ASSERT_TRUE(open());
    // Only the beginning of the output is fixed. Whatever is printed after the buf line may
    // differ.
    EXPECT_EQ(console.rfind("===============================\nInitializing Graphics... (1024x768x16 0 60hz)\n"
                            "===============================\nbuf16\n",
                            0),
              0u)
        << console;
    EXPECT_TRUE(graphics->initialized);
    // Half of the default 1024 by 768.
    EXPECT_EQ(graphics->center_x, 512);
    EXPECT_EQ(graphics->center_y, 384);
    ASSERT_NE(graphics->event_receiver, nullptr);
    EXPECT_EQ(graphics->event_receiver->game, &app);
    ASSERT_NE(graphics->driver, nullptr);
    ASSERT_NE(graphics->scene_manager, nullptr);
    ASSERT_NE(graphics->gui, nullptr);
    ASSERT_NE(graphics->geometry_creator, nullptr);

    const int sizes[] = {16, 19, 22, 24, 28};
    for (int i = 0; i < GRAPHICS_FONT_COUNT; ++i) {
        // The font slots hold a general type, so the cast also proves that a truetype_font was
        // loaded and not some fallback.
        auto* font = dynamic_cast<truetype_font*>(graphics->fonts[i]);
        ASSERT_NE(font, nullptr) << i;
        EXPECT_EQ(font->pixel_size, sizes[i]);
    }

    ASSERT_NE(graphics->camera, nullptr);
    EXPECT_EQ(graphics->scene_manager->getActiveCamera(), graphics->camera);
    EXPECT_FLOAT_EQ(graphics->camera->getFOV(), static_cast<float>(deg2rad(90.0)));
    EXPECT_FLOAT_EQ(graphics->camera->getNearValue(), 1.0f);
    EXPECT_FLOAT_EQ(graphics->camera->getFarValue(), 12000.0f);
    EXPECT_EQ(graphics->camera->getPosition(), core::vector3df(0, 10, 0));
    ASSERT_NE(graphics->camera_target, nullptr);
    // The target hangs from the root and not from the camera, so moving the camera does not drag
    // it along.
    EXPECT_EQ(graphics->camera_target->getParent(), graphics->scene_manager->getRootSceneNode());
    // Irrlicht colours take alpha first: this is black at alpha 80, not a dark red.
    EXPECT_EQ(graphics->scene_manager->getShadowColor(), video::SColor(80, 0, 0, 0));
}

// The fixture's TearDown calls deinitialize once more afterwards, so closing an already closed
// layer must also be harmless.
TEST_F(graphics_layer, deinitialize_releases_objects_and_the_device)
{
    ASSERT_TRUE(open());
    // Two objects are left alive on purpose, so that deinitialize has something to release.
    graphics->create_cube(1, 1, 1);
    graphics->create_sphere(1);
    testing::internal::CaptureStdout();
    graphics->deinitialize();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "===============================\nDe-Initializing Graphics...\n===============================\n");
    EXPECT_FALSE(graphics->initialized);
    EXPECT_TRUE(graphics->graphics_objects.empty());
    // The pointers must be cleared as well as released, since later calls test them to see whether
    // the layer is open.
    EXPECT_EQ(graphics->device, nullptr);
    EXPECT_EQ(graphics->event_receiver, nullptr);
    EXPECT_EQ(graphics->create_cube(1, 1, 1), nullptr);
}

TEST_F(graphics_layer, a_second_initialize_keeps_or_replaces_the_device)
{
    // Settings a device is made with need a new one (the old one closed
    // first); the others are applied to the open device.
    const struct {
        const char* change;
        // Lambdas without captures convert to plain function pointers, so each case gets the
        // objects it changes as arguments.
        void (*apply)(graphics_instance&, game_instance&);
        bool replaced;
    } cases[] = {
        {"rate and fov", [](graphics_instance& g, game_instance& a) { g.rate = 120; a.fov = 80.0f; }, false},
        {"width", [](graphics_instance& g, game_instance&) { g.width = 800; }, true},
        {"depth", [](graphics_instance& g, game_instance&) { g.depth = 32; }, true},
        {"fullscreen", [](graphics_instance& g, game_instance&) { g.fullscreen = 1; }, true},
        {"vsync", [](graphics_instance& g, game_instance&) { g.vsync = 1; }, true},
        {"antialias", [](graphics_instance& g, game_instance&) { g.antialias = 0; }, true},
    };
    for (const auto& c : cases) {
        // Every setting is reset because the previous case changed one, and a leftover would blur
        // which change caused the replacement.
        graphics->width = 1024;
        graphics->depth = 16;
        graphics->fullscreen = 0;
        graphics->vsync = 0;
        graphics->antialias = 16;
        graphics->rate = 60;
        app.fov = 105.0f;
        ASSERT_TRUE(open());
        c.apply(*graphics, app);
        // Called on a layer that is still open. The helper sets the same headless and
        // double_buffer values both times, so the case's own change is the only difference, and
        // console now holds just this second call's output.
        ASSERT_TRUE(open()) << c.change;
        const std::size_t closed = console.find("De-Initializing Graphics...");
        // The leading newline matters: without it the search would also hit the tail of
        // "De-Initializing Graphics...".
        const std::size_t opened = console.find("\nInitializing Graphics...");
        EXPECT_EQ(closed != std::string::npos, c.replaced) << c.change << console;
        EXPECT_EQ(opened != std::string::npos, c.replaced) << c.change << console;
        if (c.replaced) {
            // Both texts are present in this branch, so comparing their positions gives the order:
            // close the old device, then open the new one.
            EXPECT_LT(closed, opened) << c.change;
        }
        // Only the case that keeps the device sets the rate to 120, so 8 shows that the new rate
        // reached the open device. The others stay at 60 and give 16.
        EXPECT_EQ(graphics->frame_interval, c.replaced ? 16.0f : 8.0f) << c.change;
        EXPECT_FLOAT_EQ(graphics->camera->getFOV(), static_cast<float>(deg2rad(app.fov))) << c.change;
        EXPECT_NE(graphics->create_cube(1, 1, 1), nullptr) << c.change;
        testing::internal::CaptureStdout();
        graphics->deinitialize();
        testing::internal::GetCapturedStdout();
    }
}

// The server role never opens a window; the layer stays inert.
TEST_F(graphics_layer, server_role_creates_nothing)
{
    app.network_type = match_role::server;
    app.graphics_enabled = false;
    EXPECT_FALSE(open());
    // Not even the banner is printed, so the refusal comes before initialize announces anything.
    EXPECT_EQ(console, "");
    EXPECT_FALSE(graphics->initialized);
    EXPECT_EQ(graphics->create_cube(1, 2, 3), nullptr);
    EXPECT_EQ(graphics->create_sphere(1), nullptr);
    EXPECT_EQ(graphics->create_cylinder(1, 2), nullptr);
    EXPECT_EQ(graphics->create_plane(1, 2), nullptr);
    EXPECT_EQ(graphics->create_mesh("data/mesh/puck.b3d"), nullptr);
    EXPECT_EQ(graphics->create_animated_mesh("puck.b3d"), nullptr);
    EXPECT_TRUE(graphics->graphics_objects.empty());
    // Refused creations use up no ids.
    EXPECT_EQ(graphics->next_graphics_object_id, 0);
    // Nothing is returned to check: the two draw calls pass by coming back without touching a
    // driver or font that does not exist.
    graphics->draw_text(10, 10, TEXT_SIZE_LARGE, L"nothing");
    graphics->draw_shadow_text(10, 10, TEXT_SIZE_LARGE, L"nothing");
    int32_t w = 0, h = 0, d = 0;
    EXPECT_FALSE(graphics->query_desktop_mode(w, h, d));
}

// An X display that cannot be reached: no window, nothing to draw in.
TEST_F(graphics_layer, a_window_that_cannot_be_opened_leaves_the_layer_inert)
{
    const char* saved = std::getenv("DISPLAY");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("DISPLAY", ":4999", 1);
    // A real window is requested, since the null driver would open without any display.
    const bool ok = open(false);
    // The environment is put back before the checks, as later tests read it. An unset variable is
    // unset again rather than left empty, because have_display counts an empty value as a display.
    if (saved) setenv("DISPLAY", previous.c_str(), 1);
    else unsetenv("DISPLAY");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(graphics->initialized);
    EXPECT_EQ(graphics->device, nullptr);
    EXPECT_EQ(graphics->event_receiver, nullptr);
    EXPECT_EQ(graphics->create_cube(1, 1, 1), nullptr);

    // The menu then has nothing to show and says so.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(app.perform_menu());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to open a window: the game needs a display.\n");
}

// A first start with a display writes a full-screen window at the desktop's
// size and depth (also where the engine cannot list video modes, as on Xvfb),
// and multisampling off when the renderer is a software one.
TEST_F(graphics_layer, first_start_with_a_display_writes_the_desktop_mode)
{
    if (!have_display()) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path config =
        std::filesystem::path(testing::TempDir()) / ("korvane_first_" + std::to_string(::getpid()) + ".ini");
    // The file has to be absent, as that is what makes this a first start.
    std::filesystem::remove(config);
    app.config_path = config.string();
    app.network_type = match_role::client;
    int32_t w = 0, h = 0, d = 0;
    // The desktop's mode is asked for separately from the graphics layer, so the expected text
    // does not depend on the code under test.
    ASSERT_TRUE(x_display().desktop_mode(w, h, d));

    testing::internal::CaptureStdout();
    app.initialize_configuration();
    const std::string out = testing::internal::GetCapturedStdout();
    // The window opened to ask stays open for start-up to keep or replace.
    ASSERT_TRUE(graphics->initialized) << out;
    // glGetString needs a current GL context and returns null without one, so this must come after
    // the check that the window is open.
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("swrast") != std::string::npos;
    std::ifstream in(config);
    std::stringstream text;
    text << in.rdbuf();
    // Searched for as one block, so the order of the keys and the blank line ending the section
    // count as well as the values.
    const std::string expected = "[graphics]\nwidth=" + std::to_string(w) + "\nheight=" + std::to_string(h) +
                                 "\ndepth=" + std::to_string(d) + "\nrate=60\nfullscreen=1\ncolorblind=0\nantialias=" +
                                 (software ? "0" : "16") + "\n\n";
    EXPECT_NE(text.str().find(expected), std::string::npos) << renderer << "\n" << text.str();
    // The settings in memory must agree with those just written.
    EXPECT_EQ(graphics->antialias, software ? 0 : 16);
    EXPECT_EQ(graphics->fullscreen, 1);
    std::filesystem::remove(config);
}

// Arguments come as red, green, blue, alpha but are stored as alpha, red, green, blue, so 10, 20,
// 30, 40 becomes 40, 10, 20, 30, the order Irrlicht's SColor takes.
TEST_F(graphics_layer, text_colour_is_stored_alpha_first)
{
    graphics->set_color(10, 20, 30, 40);
    EXPECT_EQ(graphics->draw_color[0], 40);
    EXPECT_EQ(graphics->draw_color[1], 10);
    EXPECT_EQ(graphics->draw_color[2], 20);
    EXPECT_EQ(graphics->draw_color[3], 30);
}

}  // namespace
