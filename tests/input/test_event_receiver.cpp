// The input receiver: polled key and mouse state, the button dispatch, and
// the key codes a real X11 window delivers.

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game_instance.h"
#include "common/constants.h"
#include "input/irrlicht_event_receiver.h"
#include "presentation/graphics_instance.h"

using namespace irr;

namespace {

SEvent key_event(EKEY_CODE key, bool down)
{
    SEvent e{};
    e.EventType = EET_KEY_INPUT_EVENT;
    e.KeyInput.Key = key;
    e.KeyInput.PressedDown = down;
    return e;
}

SEvent mouse_event(EMOUSE_INPUT_EVENT kind, float wheel = 0.0f)
{
    SEvent e{};
    e.EventType = EET_MOUSE_INPUT_EVENT;
    e.MouseInput.Event = kind;
    e.MouseInput.Wheel = wheel;
    return e;
}

// A key release is latched as pending when the key goes up, and `key_up` clears it as it answers,
// so a second query in a row returns false. `mouse_up` differs: it can be asked repeatedly.
TEST(event_receiver, key_up_reports_a_release_once)
{
    irrlicht_event_receiver r;
    EXPECT_FALSE(r.OnEvent(key_event(KEY_F9, true)));
    EXPECT_TRUE(r.key_down(KEY_F9));
    EXPECT_FALSE(r.key_up(KEY_F9));
    // Ends the step that saw the press. Without this call the press would still be latched, and
    // `key_down` would stay true after the release event below.
    r.end_step();
    r.OnEvent(key_event(KEY_F9, false));
    EXPECT_FALSE(r.key_down(KEY_F9));
    EXPECT_TRUE(r.key_up(KEY_F9));
    EXPECT_FALSE(r.key_up(KEY_F9));
}

// Presses are latched until the step that reads them ends: a tap between two
// steps acts once, a held key stays down, and a key let go before the step
// was pressed during it.
TEST(event_receiver, a_press_counts_until_the_step_that_reads_it_ends)
{
    // `down_in_step` is what `key_down` must answer before `end_step`, and `down_after_step` what
    // it must answer afterwards. For "tap" the key is already up when the step reads it, yet the
    // first answer is true and only the second is false.
    struct case_t {
        const char* name;
        std::vector<bool> events;  // down / up, in order, before the step
        bool down_in_step;
        bool down_after_step;
    } cases[] = {
        {"nothing", {}, false, false},
        {"tap", {true, false}, true, false},
        {"two taps", {true, false, true, false}, true, false},
        {"held", {true}, true, true},
        {"tap, then held", {true, false, true}, true, true},
    };
    for (const case_t& c : cases) {
        // A new receiver for each row keeps a latched press from leaking into the next one.
        irrlicht_event_receiver r;
        for (bool down : c.events) r.OnEvent(key_event(KEY_KEY_0, down));
        EXPECT_EQ(r.key_down(KEY_KEY_0), c.down_in_step) << c.name;
        EXPECT_EQ(r.key_down(KEY_KEY_0), c.down_in_step) << c.name << ": reading does not consume";
        r.end_step();
        EXPECT_EQ(r.key_down(KEY_KEY_0), c.down_after_step) << c.name;
        EXPECT_FALSE(r.key_down(KEY_KEY_W)) << c.name << ": other keys untouched";
    }
}

// No step ends here, so only the order of events matters. Down, up, down leaves no pending release
// even though the key did go up once; the final up makes it pending again.
TEST(event_receiver, press_again_before_the_release_is_consumed_cancels_it)
{
    irrlicht_event_receiver r;
    r.OnEvent(key_event(KEY_KEY_W, true));
    r.OnEvent(key_event(KEY_KEY_W, false));
    r.OnEvent(key_event(KEY_KEY_W, true));
    EXPECT_TRUE(r.key_down(KEY_KEY_W));
    EXPECT_FALSE(r.key_up(KEY_KEY_W));
    r.OnEvent(key_event(KEY_KEY_W, false));
    EXPECT_TRUE(r.key_up(KEY_KEY_W));
}

// 255 is tried both as an incoming event and as a query, -1 and 1000 only as queries. The receiver
// has to answer false for them instead of indexing its key storage.
TEST(event_receiver, key_codes_outside_the_table_are_ignored)
{
    irrlicht_event_receiver r;
    r.OnEvent(key_event(static_cast<EKEY_CODE>(255), true));
    EXPECT_FALSE(r.key_down(255));
    EXPECT_FALSE(r.key_down(-1));
    EXPECT_FALSE(r.key_up(1000));
}

// The wheel position is a whole number, and the sum is truncated after each event, so fractions
// never build up: 0.5 gives 0, and another 0.5 gives 0 again, where adding first would give 1. The
// row -1.0, 0.5 shows that the sum is cut and not the delta: cutting 0.5 alone to 0 would leave
// -1.
TEST(event_receiver, wheel_events_are_truncated_one_by_one)
{
    const struct {
        std::vector<float> deltas;
        int expected;
    } cases[] = {
        {{0.5f, 0.5f}, 0},
        {{1.0f}, 1},
        {{1.0f, 1.0f, -1.0f}, 1},
        {{-1.0f, 0.5f}, 0},  // -0.5 truncates toward zero
        {{2.7f}, 2},
    };
    for (const auto& c : cases) {
        irrlicht_event_receiver r;
        for (float d : c.deltas) EXPECT_FALSE(r.OnEvent(mouse_event(EMIE_MOUSE_WHEEL, d)));
        // The message reads the first delta, so a row added to the table must not have an empty
        // list.
        EXPECT_EQ(r.mouse_wheel, c.expected) << "first delta " << c.deltas.front();
    }
}

TEST(event_receiver, mouse_buttons_and_pointer)
{
    const struct {
        EMOUSE_INPUT_EVENT down, up;
        // The number by which `mouse_down` and `mouse_up` know the button: 1 left, 2 right, 3
        // middle.
        int button;
    } buttons[] = {
        {EMIE_LMOUSE_PRESSED_DOWN, EMIE_LMOUSE_LEFT_UP, 1},
        {EMIE_RMOUSE_PRESSED_DOWN, EMIE_RMOUSE_LEFT_UP, 2},
        {EMIE_MMOUSE_PRESSED_DOWN, EMIE_MMOUSE_LEFT_UP, 3},
    };
    for (const auto& b : buttons) {
        irrlicht_event_receiver r;
        // A release without a recorded press is not a release.
        r.OnEvent(mouse_event(b.up));
        EXPECT_FALSE(r.mouse_up(b.button));
        r.OnEvent(mouse_event(b.down));
        EXPECT_TRUE(r.mouse_down(b.button));
        EXPECT_FALSE(r.mouse_up(b.button));
        r.OnEvent(mouse_event(b.up));
        EXPECT_FALSE(r.mouse_down(b.button));
        EXPECT_TRUE(r.mouse_up(b.button));
        EXPECT_TRUE(r.mouse_up(b.button)) << "mouse_up does not consume";
        // A release must be recorded for its own button only, so the other two numbers are checked
        // as well.
        for (int other = 1; other <= 3; ++other) {
            if (other != b.button) {
                EXPECT_FALSE(r.mouse_up(other)) << b.button << " vs " << other;
            }
        }
    }

    irrlicht_event_receiver r;
    SEvent moved = mouse_event(EMIE_MOUSE_MOVED);
    moved.MouseInput.X = 321;
    moved.MouseInput.Y = 123;
    r.OnEvent(moved);
    EXPECT_EQ(r.mouse_x, 321);
    EXPECT_EQ(r.mouse_y, 123);
}

// Flushing drops the held key, the held mouse button and the recorded right-button release, but a
// key release nobody has asked for yet survives. Space reads as up without any `end_step`, so the
// flush also removes the latched press.
TEST(event_receiver, flush_keys_keeps_pending_key_releases)
{
    irrlicht_event_receiver r;
    r.OnEvent(key_event(KEY_ESCAPE, true));
    r.OnEvent(key_event(KEY_ESCAPE, false));
    r.OnEvent(key_event(KEY_SPACE, true));
    r.OnEvent(mouse_event(EMIE_LMOUSE_PRESSED_DOWN));
    r.OnEvent(mouse_event(EMIE_RMOUSE_PRESSED_DOWN));
    r.OnEvent(mouse_event(EMIE_RMOUSE_LEFT_UP));
    r.flush_keys();
    EXPECT_FALSE(r.key_down(KEY_SPACE));
    EXPECT_FALSE(r.mouse_down(1));
    EXPECT_FALSE(r.mouse_up(2));
    EXPECT_TRUE(r.key_up(KEY_ESCAPE));
}

// Buttons of a real GUI (null driver) clicked through the receiver.
class button_dispatch : public ::testing::Test {
protected:
    IrrlichtDevice* device = nullptr;
    game_instance app;
    irrlicht_event_receiver receiver;

    void SetUp() override
    {
        device = createDevice(video::EDT_NULL);
        // A fatal failure here skips the test body, but `TearDown` still runs, which is why it
        // checks `device` for null.
        ASSERT_NE(device, nullptr);
        // The receiver acts on the fixture's own `app`, so tests can read the effect of a click
        // straight from its fields.
        receiver.game = &app;
    }
    void TearDown() override
    {
        if (device) device->drop();
    }

    // Sends one synthetic click and returns what `OnEvent` returned, that is, whether the event
    // was consumed. That is not the same as whether the button did something: the exit button acts
    // and still yields false.
    bool click(int id, const wchar_t* name = L"")
    {
        // With a null parent the button is placed under the GUI's root element. Its id selects the
        // action, and its name carries extra data for the position buttons.
        gui::IGUIButton* button = device->getGUIEnvironment()->addButton(core::rect<s32>(0, 0, 10, 10), nullptr, id);
        button->setName(name);
        SEvent e{};
        e.EventType = EET_GUI_EVENT;
        e.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
        e.GUIEvent.Caller = button;
        const bool consumed = receiver.OnEvent(e);
        // Removed only after `OnEvent` has returned, because the event refers to the button as its
        // caller. Removal also keeps buttons from piling up when a test clicks in a loop.
        button->remove();
        return consumed;
    }
};

TEST_F(button_dispatch, ids_without_an_action_do_nothing)
{
    for (int id : {0, -1, GUI_BUTTON_GAME_OPTIONS, GUI_BUTTON_GAME_TEAM_MANAGEMENT, GUI_BUTTON_GAME_ADMIN, 15, 999}) {
        EXPECT_FALSE(click(id)) << id;
        EXPECT_FALSE(app.menu_quit) << id;
        EXPECT_TRUE(app.network_type.is_local()) << id;
    }
    // Without a match the in-match buttons have nothing to act on.
    for (int id : {GUI_BUTTON_GAME_RESUME, GUI_BUTTON_GAME_SELECT_TEAM, GUI_BUTTON_GAME_EXIT}) EXPECT_FALSE(click(id));
}

TEST_F(button_dispatch, exit_leaves_the_menu)
{
    EXPECT_FALSE(click(GUI_BUTTON_MAIN_MENU_EXIT));
    EXPECT_TRUE(app.menu_quit);
}

// The name is split at the underscore and each part is printed on its own line before the summary:
// "2_5" gives 2, then 5. The expected text also fixes the numeric value of the button id at 2.
TEST_F(button_dispatch, position_buttons_are_consumed_and_print_their_name)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(click(GUI_BUTTON_SET_TEAM_POSITION, L"2_5"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "2\n5\nButton clicked ID 2 Name 2_5\n");
}

// The exit button is used because a click on it has a visible effect, so a focus event wrongly
// treated as a click would set `menu_quit`. The event is built by hand since `click` can only send
// clicks.
TEST_F(button_dispatch, events_other_than_clicks_pass_through)
{
    gui::IGUIButton* button = device->getGUIEnvironment()->addButton(core::rect<s32>(0, 0, 10, 10), nullptr,
                                                                     GUI_BUTTON_MAIN_MENU_EXIT);
    SEvent e{};
    e.EventType = EET_GUI_EVENT;
    e.GUIEvent.EventType = gui::EGET_ELEMENT_FOCUSED;
    e.GUIEvent.Caller = button;
    EXPECT_FALSE(receiver.OnEvent(e));
    EXPECT_FALSE(app.menu_quit);
}

// Left Shift and Left Control drive the skater; the X11 device must report
// them as the left-hand codes (160, 162), not the generic 16 and 17.
TEST(event_receiver_x11, left_shift_and_control_arrive_as_their_left_codes)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
    game_instance app;
    graphics_instance graphics;
    graphics.game = &app;
    graphics.width = 320;
    graphics.height = 240;
    graphics.depth = 24;
    testing::internal::CaptureStdout();
    const bool opened = graphics.initialize();
    // Ends the capture before the assertion, so a failed start does not leave stdout redirected
    // for later tests.
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(opened);
    // Takes the display connection and window from the driver, so the events below go to the very
    // window the device listens on.
    const video::SExposedVideoData data = graphics.driver->getExposedVideoData();
    Display* display = static_cast<Display*>(data.OpenGLLinux.X11Display);
    const Window window = static_cast<Window>(data.OpenGLLinux.X11Window);
    ASSERT_NE(display, nullptr);
    // Let the window be mapped before anything is sent to it.
    XSync(display, False);
    for (int i = 0; i < 10; ++i) graphics.device->run();

    const struct {
        KeySym sym;
        int code;
    } keys[] = {{XK_Shift_L, 160}, {XK_Control_L, 162}, {XK_Shift_R, 161}};
    for (const auto& k : keys) {
        XKeyEvent press{};
        press.type = KeyPress;
        press.display = display;
        press.window = window;
        press.root = DefaultRootWindow(display);
        press.same_screen = True;
        // The server's current keymap supplies the keycode, so the test does not depend on one
        // keyboard layout. The device has to translate it back into the expected code.
        press.keycode = XKeysymToKeycode(display, k.sym);
        XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&press));
        XSync(display, False);
        // Delivery is asynchronous, so the device is pumped until the key shows up, at most 200
        // times with a pause of 1 ms, roughly a fifth of a second before the expectation fails.
        for (int i = 0; i < 200 && !graphics.event_receiver->key_down(k.code); ++i) {
            graphics.device->run();
            usleep(1000);
        }
        // Collects the codes that are held, so a failure shows which code arrived instead. No
        // release is sent between rows, so keys from earlier rows can be listed too.
        std::string held;
        for (int code = 0; code < INPUT_KEY_COUNT; ++code)
            if (graphics.event_receiver->key_held[code]) held += " " + std::to_string(code);
        EXPECT_TRUE(graphics.event_receiver->key_down(k.code)) << "expected code " << k.code << ", held:" << held;
        // Control (162) is checked against the generic 17, both Shift keys (160 and 161) against
        // the generic 16.
        EXPECT_FALSE(graphics.event_receiver->key_down(k.code == 162 ? 17 : 16));
    }
    testing::internal::CaptureStdout();
    graphics.deinitialize();
    testing::internal::GetCapturedStdout();
}

}  // namespace
