// The local user's control: keys and mouse into the skater's control fields,
// the chat line, the match-wide keys and the spectator camera.

#include <cmath>
#include <vector>

#include "common/constants.h"
#include "common/process_clock.h"
#include "control_fixture.h"
#include "roster/team.h"

using namespace irr;

namespace {

// Feeds key and mouse events through the input device, runs the engine or one of the view's
// handlers, and compares what comes out: the skater's input fields, chat lines, window visibility
// or the camera position. Tests that need the whole path use step() or loop_processing(); those
// that set mouse deltas or chat state by hand call perform_local() or perform_keys() directly. A
// participant has to be joined before input means anything, with a skater for the playing tests
// and without one for the flying camera. Key releases and wheel notches are used up when read, so
// many tests run a second pass to show that nothing is left over.
class local_control : public control_fixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before open() can use it. A failed assertion in SetUp
        // makes GoogleTest skip the test body, so no test runs on a half-opened match.
        control_fixture::SetUp();
        ASSERT_TRUE(open());
    }
};

TEST_F(local_control, held_keys_set_the_inputs_and_the_later_key_wins)
{
    join();
    struct case_t {
        // Keys go down in the listed order. The two Left Shift rows differ in that order: Shift
        // comes last with W and first with S, yet both give 16, so Shift wins over a direction key
        // however they were pressed.
        const char* name;
        std::vector<EKEY_CODE> keys;
        uint8_t move, turn, action;
    } cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"W", {KEY_KEY_W}, 1, 0, 0},
        {"S", {KEY_KEY_S}, 2, 0, 0},
        {"W + S", {KEY_KEY_W, KEY_KEY_S}, 2, 0, 0},
        {"W + Left Shift", {KEY_KEY_W, KEY_LSHIFT}, 16, 0, 0},
        {"S + Left Shift", {KEY_LSHIFT, KEY_KEY_S}, 16, 0, 0},
        {"A", {KEY_KEY_A}, 0, 1, 0},
        {"A + D", {KEY_KEY_A, KEY_KEY_D}, 0, 2, 0},
        {"Space", {KEY_SPACE}, 0, 0, 2},
        {"Space + Left Control", {KEY_SPACE, KEY_LCONTROL}, 0, 0, 1},
        {"W + D + Left Control", {KEY_KEY_W, KEY_KEY_D, KEY_LCONTROL}, 1, 2, 1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys stay down until released or flushed. Without this, the W of one row would still be
        // held in the row for A, and move would read 1 where 0 is expected.
        input->flush_keys();
        for (EKEY_CODE k : c.keys) key(k, true);
        step();
        EXPECT_EQ(skater->input.move, c.move);
        EXPECT_EQ(skater->input.turn, c.turn);
        EXPECT_EQ(skater->input.action, c.action);
    }
    // Letting go clears the inputs in the next step.
    input->flush_keys();
    // The fields are rewritten in the step and not by the flush itself, so they can only be
    // checked after another step.
    step();
    EXPECT_EQ(skater->input.move, 0);
    EXPECT_EQ(skater->input.turn, 0);
    EXPECT_EQ(skater->input.action, 0);
}

// Input events arrive once per frame, which can be several steps apart: a
// key pressed and let go in between acts in the next step, once.
TEST_F(local_control, a_key_tapped_between_two_steps_acts_in_the_next_step)
{
    join();
    const struct {
        EKEY_CODE key;
        uint8_t move, turn, action;
    } cases[] = {{KEY_KEY_W, 1, 0, 0}, {KEY_KEY_D, 0, 2, 0}, {KEY_SPACE, 0, 0, 2}};
    for (const auto& c : cases) {
        // Both the press and the release have happened by the time the step runs, so a handler
        // that looked only at the keys currently down would miss the tap.
        tap(c.key);
        step();
        EXPECT_EQ(skater->input.move, c.move) << c.key;
        EXPECT_EQ(skater->input.turn, c.turn) << c.key;
        EXPECT_EQ(skater->input.action, c.action) << c.key;
        step();
        // The fields are unsigned and are added as int, so a sum of 0 means that all three are 0;
        // no value can cancel another.
        EXPECT_EQ(skater->input.move + skater->input.turn + skater->input.action, 0) << c.key << ": once";
    }
}

// A slow frame makes the main loop run several steps in one pass. The input
// is taken by the first of them and stays in force for the others: a tap
// seen in this frame drives every step of the pass, not just the first.
TEST_F(local_control, a_pass_that_catches_up_keeps_the_input_it_took_for_every_step)
{
    // A lambda converts to a plain function pointer only if it captures nothing, so the time it
    // returns has to live in a static. Its value outlasts the test body, which is why it is set
    // again before use.
    static int32_t now = 0;
    set_process_clock([] { return now; });
    now = 1000;
    engine->process_interval = 8.0f;
    // With the last process time equal to the clock, no time is owed at the start. The pass below
    // then owes exactly 24 ms, which at 8 ms a step makes three steps and moves the last process
    // time from 1000 to 1024.
    engine->last_process_time = now;
    join();
    tap(KEY_KEY_W);
    now += 3 * 8;
    engine->loop_processing();
    // The value left after the pass is that of the third step. Had each step sampled the keys
    // anew, the tap would have been used up by the first and move would be back at none here.
    EXPECT_EQ(skater->input.move, MOVEMENT_STATE_FORWARD) << "the later steps of the pass dropped the tap";
    EXPECT_EQ(engine->last_process_time, now);
    // The next pass samples afresh: the key is up.
    now += 8;
    engine->loop_processing();
    EXPECT_EQ(skater->input.move, MOVEMENT_STATE_NONE);
    // The clock is shared by the whole process, so the fake one has to be taken out again before
    // another test reads the time.
    set_process_clock(nullptr);
}

TEST_F(local_control, mouse_moves_the_stick_or_with_the_right_button_the_upper_body)
{
    join();
    app.mouse_sensitivity = 2.0f;
    // The deltas are written by hand and perform_local() is called alone, so no pointer reading
    // comes in between. With a sensitivity of 2, 10 counts across give a yaw of 10 * 0.0014 * 2 =
    // 0.028, and -5 counts down give a pitch of -5 * 0.0024 * 2 = -0.024.
    engine->view->mouse_delta_x = 10;
    engine->view->mouse_delta_y = -5;
    engine->view->perform_local();
    EXPECT_FLOAT_EQ(skater->input.stick_yaw, 10 * 0.0014f * 2.0f);
    EXPECT_FLOAT_EQ(skater->input.stick_pitch, -5 * 0.0024f * 2.0f);
    EXPECT_EQ(skater->input.upper_body_yaw, 0.0f);
    EXPECT_EQ(skater->input.upper_body_pitch, 0.0f);

    mouse(EMIE_RMOUSE_PRESSED_DOWN);
    // The same deltas are still set, so this call would double the stick's yaw to 0.056 if it
    // still reached the stick. They go to the upper body instead, at 0.001 per count on both axes:
    // 0.02 and -0.01.
    engine->view->perform_local();
    EXPECT_FLOAT_EQ(skater->input.upper_body_yaw, 10 * 0.001f * 2.0f);
    EXPECT_FLOAT_EQ(skater->input.upper_body_pitch, -5 * 0.001f * 2.0f);
    EXPECT_FLOAT_EQ(skater->input.stick_yaw, 10 * 0.0014f * 2.0f) << "the stick stays while the right button is held";

    mouse(EMIE_RMOUSE_LEFT_UP);
    engine->view->mouse_delta_x = 0;
    engine->view->mouse_delta_y = 0;
    // The upper body returns to zero once the button is up, unlike the stick, which keeps its
    // angle between calls.
    engine->view->perform_local();
    EXPECT_EQ(skater->input.upper_body_yaw, 0.0f);
    EXPECT_EQ(skater->input.upper_body_pitch, 0.0f);

    // Far pointer movement is held at the limits.
    engine->view->mouse_delta_x = 100000;
    engine->view->mouse_delta_y = 100000;
    // Unlimited, this movement would add 280 to the yaw and 480 to the pitch. The limits are a
    // third of pi for yaw and half of pi for pitch, in radians.
    engine->view->perform_local();
    EXPECT_FLOAT_EQ(skater->input.stick_yaw, 1.0471976f);
    EXPECT_FLOAT_EQ(skater->input.stick_pitch, 1.5707964f);
}

TEST_F(local_control, the_wheel_rolls_the_stick_one_quarter_per_step)
{
    join();
    // Notches add up in mouse_wheel until a step reads them. The step looks at their direction and
    // not their number, so three notches still roll by 0.25, and it resets the counter so that the
    // next step doesn't roll again.
    for (int i = 0; i < 3; ++i) mouse(EMIE_MOUSE_WHEEL, 1.0f);
    ASSERT_EQ(input->mouse_wheel, 3);
    step();
    EXPECT_FLOAT_EQ(skater->input.stick_roll, 0.25f);
    EXPECT_EQ(input->mouse_wheel, 0);
    step();
    EXPECT_FLOAT_EQ(skater->input.stick_roll, 0.25f) << "nothing left of the three notches";

    mouse(EMIE_MOUSE_WHEEL, -1.0f);
    step();
    EXPECT_FLOAT_EQ(skater->input.stick_roll, 0.0f);
    // Six single notches would come to 1.5 from zero; the roll reaches 1.0 after the fourth and is
    // held there for the last two.
    for (int i = 0; i < 6; ++i) {
        mouse(EMIE_MOUSE_WHEEL, 1.0f);
        step();
    }
    EXPECT_FLOAT_EQ(skater->input.stick_roll, 1.0f);
}

TEST_F(local_control, with_the_chat_line_open_keys_leave_the_skater_alone)
{
    join();
    key(KEY_KEY_W, true);
    key(KEY_KEY_A, true);
    step();
    ASSERT_EQ(skater->input.move, 1);
    ASSERT_EQ(skater->input.turn, 1);

    // The keys pressed next would give move 16 or 2, turn 2 and a non-zero action if they were
    // read. The fields hold 1, 1 and 0 from the step before, so any change would show that typing
    // leaks into the skater.
    engine->view->chat_typing = true;
    input->flush_keys();
    key(KEY_KEY_S, true);
    key(KEY_KEY_D, true);
    key(KEY_SPACE, true);
    key(KEY_LSHIFT, true);
    key(KEY_LCONTROL, true);
    engine->view->mouse_delta_x = 10;
    engine->view->perform_local();
    EXPECT_EQ(skater->input.move, 1) << "the previous step's values stay in force";
    EXPECT_EQ(skater->input.turn, 1);
    EXPECT_EQ(skater->input.action, 0);
    EXPECT_FLOAT_EQ(skater->input.stick_yaw, 10 * 0.0014f) << "the mouse still moves the stick";
}

TEST_F(local_control, enter_opens_the_chat_line_and_sends_it_escape_drops_it)
{
    join();
    engine->local_client->name = "Skater";
    // The edit box is built by hand and starts hidden, so perform_keys() has something to show,
    // focus and read without the rest of the match windows.
    engine->view->chat_box = graphics->gui->addEditBox(L"", core::rect<s32>(10, 0, 260, 24), true, nullptr, -1);
    engine->view->chat_box->setVisible(false);

    tap(KEY_RETURN);
    // Enter acts on its release and means two things: with the line closed it opens it, with the
    // line open it sends and closes it. Each tap is therefore followed by its own perform_keys()
    // call.
    engine->view->perform_keys();
    EXPECT_TRUE(engine->view->chat_typing);
    EXPECT_EQ(graphics->gui->getFocus(), engine->view->chat_box);

    engine->view->chat_box->setText(L"hello there");
    tap(KEY_RETURN);
    engine->view->perform_keys();
    EXPECT_FALSE(engine->view->chat_typing);
    // Index 0 holds the newest line. Sending must also empty the box and drop the focus, or the
    // old text would come back when the line is next opened.
    EXPECT_EQ(engine->chat_lines[0], L"Skater: hello there");
    EXPECT_EQ(std::wstring(engine->view->chat_box->getText()), L"");
    EXPECT_EQ(graphics->gui->getFocus(), nullptr);

    // An empty line sends nothing.
    tap(KEY_RETURN);
    engine->view->perform_keys();
    tap(KEY_RETURN);
    engine->view->perform_keys();
    EXPECT_EQ(engine->chat_lines[0], L"Skater: hello there");
    // A blank line that was sent would push the greeting from index 0 to index 1, so both places
    // are checked.
    EXPECT_EQ(engine->chat_lines[1], L"");

    tap(KEY_RETURN);
    engine->view->perform_keys();
    engine->view->chat_box->setText(L"never mind");
    tap(KEY_ESCAPE);
    engine->view->perform_keys();
    EXPECT_FALSE(engine->view->chat_typing);
    EXPECT_EQ(std::wstring(engine->view->chat_box->getText()), L"");
    EXPECT_EQ(engine->chat_lines[0], L"Skater: hello there");
}

// The chat line is the local user's way to the admin commands; the reply
// lands in the chat overlay like any line.
TEST_F(local_control, a_slash_line_typed_in_the_chat_line_is_a_command)
{
    join();
    engine->local_client->name = "Skater";
    engine->local_client->admin = true;  // as a local match makes its user
    engine->view->chat_box = graphics->gui->addEditBox(L"", core::rect<s32>(10, 0, 260, 24), true, nullptr, -1);
    tap(KEY_RETURN);
    engine->view->perform_keys();
    engine->view->chat_box->setText(L"/pause");
    tap(KEY_RETURN);
    engine->view->perform_keys();
    EXPECT_EQ(engine->game_state, GAME_STATE_COMPLETE_PAUSE);
    EXPECT_EQ(engine->chat_lines[0], L"Skater - Paused Game");
    EXPECT_EQ(engine->chat_lines[1], L"") << "the command itself is not shown";
}

TEST_F(local_control, f10_toggles_the_debug_overlay_and_f_flips_the_map_after_the_chat_line)
{
    join();
    tap(KEY_F10);
    engine->view->perform_keys();
    EXPECT_TRUE(engine->view->debug_overlay);
    tap(KEY_F10);
    engine->view->perform_keys();
    EXPECT_FALSE(engine->view->debug_overlay);

    tap(KEY_KEY_F);
    engine->view->perform_keys();
    EXPECT_EQ(engine->view->map_mode, -1);

    // An F typed into the chat line waits, then flips the map once.
    engine->view->chat_typing = true;
    // The release stays pending while the chat line is open, because perform_keys() doesn't read
    // it then. The first call after typing ends turns -1 into 1, and the call after that leaves 1
    // alone since the release has been used up.
    tap(KEY_KEY_F);
    engine->view->perform_keys();
    EXPECT_EQ(engine->view->map_mode, -1);
    engine->view->chat_typing = false;
    engine->view->perform_keys();
    EXPECT_EQ(engine->view->map_mode, 1);
    engine->view->perform_keys();
    EXPECT_EQ(engine->view->map_mode, 1);
}

TEST_F(local_control, escape_toggles_the_match_menu_and_hides_the_selection_window)
{
    join();
    engine->view->create_gui();
    engine->view->create_team_gui();
    ASSERT_NE(engine->view->menu_window, nullptr);
    // The windows start in the opposite state to the one expected, so a single Escape has to
    // change both: show the menu and hide the selection.
    engine->view->team_window->setVisible(true);
    engine->view->menu_window->setVisible(false);

    tap(KEY_ESCAPE);
    engine->view->perform_keys();
    EXPECT_TRUE(engine->view->menu_window->isVisible());
    EXPECT_FALSE(engine->view->team_window->isVisible());
    tap(KEY_ESCAPE);
    engine->view->perform_keys();
    EXPECT_FALSE(engine->view->menu_window->isVisible());
}

TEST_F(local_control, f9_reloads_the_mod_only_in_local_play)
{
    const struct {
        int role;
        std::size_t teams_after;
    } cases[] = {{-1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        app.network_type = match_role::from_value(c.role);
        // Each row starts with exactly one team. The reload in the first row removes it, so the
        // second row makes a new one; that one survives and serves the third row too. A count of 0
        // or 1 thus tells whether the mod was reloaded.
        if (engine->teams.empty()) engine->create_team();
        tap(KEY_F9);
        // The reload may print to the console; capturing it keeps the test output readable.
        testing::internal::CaptureStdout();
        engine->view->perform_keys();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(engine->teams.size(), c.teams_after);
        EXPECT_FALSE(input->key_up(KEY_F9)) << "the release is used up either way";
    }
    while (!engine->teams.empty()) engine->teams.back()->unload();
}

// Joins without a skater, so the step moves the free camera instead, and puts that camera at its
// starting place before each test.
class spectator : public local_control {
protected:
    void SetUp() override
    {
        local_control::SetUp();
        join(false);
        engine->view->reset_spectate();
    }

    core::vector3df eye() const { return graphics->camera->getPosition(); }
};

TEST_F(spectator, starts_over_the_rink_looking_down_along_its_yaw)
{
    EXPECT_EQ(eye(), core::vector3df(600, 300, 0));
    // The look vector is one unit along -X and one unit down, so it is longer than 1. The wheel
    // test depends on this length.
    const core::vector3df look = graphics->camera->getTarget() - eye();
    EXPECT_NEAR(look.X, -1.0f, 1e-6);
    EXPECT_NEAR(look.Y, -1.0f, 1e-6);
    EXPECT_NEAR(look.Z, 0.0f, 1e-6);
}

TEST_F(spectator, a_held_keypad_key_approaches_0_8_units_per_step)
{
    key(KEY_NUMPAD8, true);
    float previous_x = eye().X;
    float last_move = 0.0f;
    // The speed closes in on 0.8 gradually, so 300 steps are run to let it settle within the
    // tolerance. The camera flies towards -X, which is why the move is taken as the previous X
    // minus the new one.
    for (int i = 0; i < 300; ++i) {
        step();
        last_move = previous_x - eye().X;
        previous_x = eye().X;
    }
    EXPECT_NEAR(engine->view->spectate_speed_forward, 0.8f, 1e-4);
    // Yaw -pi/2 faces -X.
    EXPECT_NEAR(last_move, 0.8f, 1e-3);
    EXPECT_NEAR(eye().Z, 0.0f, 1e-2);

    key(KEY_NUMPAD8, false);
    // Read before the step, since the step already slows the camera: from about 0.8 to 0.8 * 0.95
    // = 0.76.
    const float held = engine->view->spectate_speed_forward;
    step();
    EXPECT_FLOAT_EQ(engine->view->spectate_speed_forward, held * 0.95f);
}

// The spectator flies by the step: a pass that catches up five steps moves
// the camera as far as five passes of one step each.
TEST_F(spectator, a_catching_up_pass_flies_as_far_as_its_steps)
{
    static int32_t now = 0;
    set_process_clock([] { return now; });
    now = 1000;
    engine->process_interval = 8.0f;
    engine->last_process_time = now;
    key(KEY_NUMPAD8, true);
    for (int i = 0; i < 5; ++i) {
        now += 8;
        engine->loop_processing();
    }
    // Saved as the distance from the starting X of 600, so the second flight can be measured the
    // same way after the camera is put back.
    const float one_by_one = 600.0f - eye().X;
    engine->view->reset_spectate();
    // The key is still held and the first flight left some speed behind. Both flights must start
    // from rest to be comparable, so the speed is cleared along with the position.
    engine->view->spectate_speed_forward = 0.0f;
    now += 5 * 8;
    engine->loop_processing();
    // Guards the comparison below, which would also hold if the camera had not moved in either
    // flight.
    EXPECT_GT(one_by_one, 0.5f);
    EXPECT_NEAR(600.0f - eye().X, one_by_one, 1e-4);
    set_process_clock(nullptr);
}

TEST_F(spectator, opposite_keys_cancel_and_the_keypad_turns_and_lifts)
{
    key(KEY_NUMPAD8, true);
    key(KEY_NUMPAD2, true);
    for (int i = 0; i < 50; ++i) step();
    // Each direction has its own speed. The forward one builds up as usual although the camera
    // stays put, because the backward movement takes away the same distance in each step.
    EXPECT_GT(engine->view->spectate_speed_forward, 0.5f);
    EXPECT_NEAR(eye().X, 600.0f, 1e-2);
    input->flush_keys();

    key(KEY_NUMPAD9, true);
    key(KEY_NUMPAD3, true);
    const float yaw = engine->view->spectate_yaw;
    const float height = eye().Y;
    step();
    EXPECT_FLOAT_EQ(eye().Y, height + 1.0f);
    EXPECT_FLOAT_EQ(engine->view->spectate_yaw, yaw + 0.01f);
}

TEST_F(spectator, the_wheel_flies_two_look_vectors)
{
    // One notch moves the camera by twice the look vector (-1, -1, 0), so from (600, 300) it lands
    // at (598, 298) in a single step, with no build-up of speed.
    mouse(EMIE_MOUSE_WHEEL, 1.0f);
    step();
    EXPECT_NEAR(eye().X, 598.0f, 1e-3);
    EXPECT_NEAR(eye().Y, 298.0f, 1e-3);
    EXPECT_EQ(input->mouse_wheel, 0);
}

TEST_F(spectator, keys_wait_while_a_window_is_open_and_key_0_opens_the_selection)
{
    engine->view->create_team_gui();
    engine->view->team_window->setVisible(true);
    key(KEY_NUMPAD8, true);
    step();
    EXPECT_EQ(engine->view->spectate_speed_forward, 0.0f);

    // Closes the window while keypad 8 is still down, so the next step starts to move without a
    // new press.
    engine->view->spectate();
    EXPECT_FALSE(engine->view->team_window->isVisible());
    step();
    EXPECT_GT(engine->view->spectate_speed_forward, 0.0f);

    key(KEY_KEY_0, true);
    step();
    EXPECT_TRUE(engine->view->team_window->isVisible());

    // A quick tap between two steps does the same.
    key(KEY_KEY_0, false);
    // The earlier press of 0 has already opened the window. Its release must not count as a second
    // request, so the window has to stay closed through the next step.
    engine->view->spectate();
    step();
    EXPECT_FALSE(engine->view->team_window->isVisible());
    tap(KEY_KEY_0);
    step();
    EXPECT_TRUE(engine->view->team_window->isVisible());
}

TEST_F(spectator, the_spectate_button_closes_the_selection_window)
{
    engine->create_team();
    engine->view->create_team_gui();
    engine->view->team_window->setVisible(true);
    // The focus is put on the window first; otherwise the check for no focus at the end would pass
    // without the button doing anything.
    graphics->gui->setFocus(engine->view->team_window);
    // The second argument searches nested children too, so the button is found wherever it sits
    // inside the window.
    gui::IGUIElement* button = engine->view->team_window->getElementFromId(GUI_BUTTON_SPECTATE, true);
    ASSERT_NE(button, nullptr);
    input->dispatch_button(button);
    EXPECT_FALSE(engine->view->team_window->isVisible());
    EXPECT_EQ(graphics->gui->getFocus(), nullptr);
    while (!engine->teams.empty()) engine->teams.back()->unload();
}

}  // namespace
