// Pointer capture in a real X window (skipped without a display) and the
// skater camera at the head of the local skater.

#include <unistd.h>

#include <vector>

#include "control_fixture.h"
#include "physics/physics_object.h"
#include "presentation/graphics_object.h"

// After GoogleTest: Xlib defines macros (None, Bool) that its headers use.
#include <X11/Xlib.h>

#include "tests/support/display_keeper.h"

using namespace irr;

namespace {

// Checks the pointer capture against a live X server and the skater camera against a few
// hand-placed parts. The capture tests set focus and pointer position through Xlib and the device,
// then call mouse_speed() and read the captured flag and the deltas, which count from the window
// centre at (512, 384). The camera tests place the head and a look target, call perform_camera()
// and compare position, target and up vector. This handler replaces Xlib's default one, which
// would end the process on an error such as focusing an unmapped window.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

class pointer_capture : public control_fixture {
protected:
    Display* display = nullptr;
    Window window = 0;

    static void SetUpTestSuite() { display_keeper::hold(); }
    static void TearDownTestSuite() { display_keeper::release(); }

    void SetUp() override
    {
        control_fixture::SetUp();
        // The skip leaves SetUp at once, so nothing below touches a display that isn't there, and
        // GoogleTest doesn't run the test body.
        if (!have_display()) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
        graphics->depth = 24;
        ASSERT_TRUE(open(false)) << console;
        // The driver hands out the Xlib connection and window that the device itself uses, so
        // focus requests made here concern the very window the game reads.
        const video::SExposedVideoData& data = graphics->driver->getExposedVideoData();
        display = static_cast<Display*>(data.OpenGLLinux.X11Display);
        window = static_cast<Window>(data.OpenGLLinux.X11Window);
        // Focus requests for a window not yet mapped fail harmlessly; they
        // are retried.
        XSetErrorHandler(ignore_x_errors);
    }

    // Gives the keyboard focus to `target` and lets the device see it; true
    // once the device's active state matches.
    bool focus(Window target, bool active)
    {
        // Focus changes arrive as events, some time after the request. XSync waits until the
        // server has handled the request, run() lets the device take in the event, and the request
        // is repeated up to 200 times with 10 ms between, about two seconds in all.
        for (int i = 0; i < 200; ++i) {
            XSetInputFocus(display, target, RevertToPointerRoot, CurrentTime);
            XSync(display, False);
            graphics->device->run();
            if (graphics->device->isWindowActive() == active) return true;
            usleep(10000);
        }
        return false;
    }

    void put_pointer(int x, int y)
    {
        graphics->device->getCursorControl()->setPosition(x, y);
        // The move has to reach the server and its event the device before mouse_speed() reads the
        // pointer.
        XSync(display, False);
        graphics->device->run();
    }
};

TEST_F(pointer_capture, the_first_captured_step_ignores_the_pointer)
{
    join(false);
    ASSERT_TRUE(focus(window, true));
    put_pointer(900, 700);
    engine->view->mouse_speed();
    EXPECT_FALSE(engine->view->mouse_captured) << "no skater, no capture";

    join();
    // The pointer is still at (900, 700), which is 388 and 316 counts from the centre. Taking that
    // as movement would jerk the stick on joining, so the first captured call only centres the
    // pointer and reports zero.
    engine->view->mouse_speed();
    EXPECT_TRUE(engine->view->mouse_captured);
    EXPECT_EQ(engine->view->mouse_delta_x, 0);
    EXPECT_EQ(engine->view->mouse_delta_y, 0);

    put_pointer(512 + 30, 384 - 12);
    engine->view->mouse_speed();
    EXPECT_EQ(engine->view->mouse_delta_x, 30);
    EXPECT_EQ(engine->view->mouse_delta_y, -12);
    XSync(display, False);
    EXPECT_EQ(graphics->device->getCursorControl()->getPosition(), core::position2di(512, 384))
        << "the pointer goes back to the centre";
}

TEST_F(pointer_capture, after_a_focus_loss_the_first_active_step_moves_nothing)
{
    join();
    ASSERT_TRUE(focus(window, true));
    engine->view->mouse_speed();
    ASSERT_TRUE(engine->view->mouse_captured);

    // Focusing the root window takes the focus away from the game without needing a second window.
    ASSERT_TRUE(focus(DefaultRootWindow(display), false));
    put_pointer(100, 100);
    engine->view->mouse_speed();
    EXPECT_FALSE(engine->view->mouse_captured);
    EXPECT_EQ(engine->view->mouse_delta_x, 0);

    ASSERT_TRUE(focus(window, true));
    // Capture starts afresh after the focus returns, so the distance of (-412, -284) from the
    // centre has to be dropped just as on the first capture.
    put_pointer(100, 100);
    engine->view->mouse_speed();
    EXPECT_TRUE(engine->view->mouse_captured);
    EXPECT_EQ(engine->view->mouse_delta_x, 0);
    EXPECT_EQ(engine->view->mouse_delta_y, 0);
}

TEST_F(pointer_capture, an_open_match_menu_releases_the_pointer)
{
    join();
    ASSERT_TRUE(focus(window, true));
    engine->view->create_gui();
    engine->view->mouse_speed();
    ASSERT_TRUE(engine->view->mouse_captured);
    engine->view->menu_window->setVisible(true);
    // An offset of (88, 16) that would show up in the deltas if the pointer were still captured.
    put_pointer(600, 400);
    engine->view->mouse_speed();
    EXPECT_FALSE(engine->view->mouse_captured);
    EXPECT_EQ(engine->view->mouse_delta_x, 0);
}

// A skater reduced to what its camera uses: head, body and upper body with
// visuals, the two meshes and the look-target node in front of the eyes.
class skater_camera : public control_fixture {
protected:
    // Owns each object made by part(); TearDown deletes them before the base fixture closes the
    // rest.
    std::vector<physics_object*> parts;

    void SetUp() override
    {
        control_fixture::SetUp();
        ASSERT_TRUE(open());
        join();
        skater->head = part(10, 20, 30);
        skater->body = part(10, 5, 30);
        skater->upper_body = part(10, 12, 30);
        skater->hip_sphere_1 = part(8, 5, 30);
        skater->upper_body_mesh = graphics->create_sphere(2);
        skater->legs_mesh = graphics->create_sphere(2);
        // As a child of the head's node, the look target moves and turns with the head. Its offset
        // (0, -0.45, 1) from a head at (10, 20, 30) gives the world point (10, 19.55, 31) expected
        // below.
        skater->head_node->setParent(skater->head->visual->node);
        skater->head_node->setPosition(core::vector3df(0, -0.45f, 1));
    }

    void TearDown() override
    {
        for (physics_object* p : parts) delete p;
        control_fixture::TearDown();
    }

    physics_object* part(float x, float y, float z)
    {
        physics_object* p = new physics_object();
        p->visual = graphics->create_sphere(1);
        p->visual->node->setPosition(core::vector3df(x, y, z));
        parts.push_back(p);
        return p;
    }
};

TEST_F(skater_camera, looks_from_the_head_and_hides_the_own_body)
{
    engine->view->perform_camera();
    EXPECT_EQ(graphics->camera->getPosition(), core::vector3df(10, 20, 30));
    EXPECT_TRUE(graphics->camera->getTarget().equals(core::vector3df(10, 19.55f, 31)));
    EXPECT_TRUE(graphics->camera->getUpVector().equals(core::vector3df(0, 1, 0)));
    EXPECT_FALSE(skater->upper_body_mesh->node->isVisible());
    EXPECT_FALSE(skater->legs_mesh->node->isVisible());
    EXPECT_FALSE(skater->hip_sphere_1->visual->node->isVisible());
    EXPECT_TRUE(skater->head->visual->node->isVisible()) << "its child carries the look target";

    // The view rolls with the head, and follows it at once.
    skater->head->visual->node->setRotation(core::vector3df(0, 0, 90));
    skater->head->visual->node->setPosition(core::vector3df(50, 20, 30));
    // One call must bring the camera all the way from X 10 to 50, so there is no smoothing. A head
    // turned 90 degrees about Z carries the up vector from (0, 1, 0) to (-1, 0, 0).
    engine->view->perform_camera();
    EXPECT_EQ(graphics->camera->getPosition(), core::vector3df(50, 20, 30));
    EXPECT_TRUE(graphics->camera->getUpVector().equals(core::vector3df(-1, 0, 0)));
}

}  // namespace
