// The main menu and the options screen on the null driver: the GUI tree they
// build, clicks delivered through the device like real mouse input, and the
// settings file "Save" writes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/constants.h"
#include "engine/engine_instance.h"
#include "graphics_fixture.h"
#include "input/irrlicht_event_receiver.h"

namespace fs = std::filesystem;
using namespace irr;

namespace {

// Each test starts with an opened app whose menus are already built, and drives them from outside
// by posting events to the device, then reads app, graphics, captured output or the settings file.
// A handler runs inside the call that posts its event, so results can be checked straight after
// click() returns.
class main_menu : public graphics_fixture {
protected:
    fs::path config;

    // The order matters: the leftover file goes first, the settings path and role are set before
    // open(), and create_gui() comes last because it builds its windows in the GUI of the device
    // that open() made. A failed ASSERT here makes GoogleTest skip the test body, but TearDown()
    // still runs.
    void SetUp() override
    {
        graphics_fixture::SetUp();
        // The process id keeps test processes running side by side off each other's file. Tests in
        // one process share the name, which is why the file is removed both before and after each
        // of them.
        config = fs::path(testing::TempDir()) / ("korvane_menu_" + std::to_string(::getpid()) + ".ini");
        fs::remove(config);
        app.config_path = config.string();
        app.network_type = match_role::client;
        ASSERT_TRUE(open());
        app.create_gui();
        ASSERT_NE(app.main_menu_window, nullptr);
    }

    void TearDown() override
    {
        fs::remove(config);
        graphics_fixture::TearDown();
    }

    void post_mouse(EMOUSE_INPUT_EVENT kind, core::position2di at)
    {
        // The braces zero the whole event, so the fields not set below, such as the wheel and the
        // Shift and Control states, are not random.
        SEvent e{};
        e.EventType = EET_MOUSE_INPUT_EVENT;
        e.MouseInput.Event = kind;
        e.MouseInput.X = at.X;
        e.MouseInput.Y = at.Y;
        graphics->device->postEventFromUser(e);
    }

    // A left click in the middle of the element, as the window would deliver it.
    void click(gui::IGUIElement* element)
    {
        // A failed ASSERT returns from click() only; the calling test goes on without the click
        // having been sent.
        ASSERT_NE(element, nullptr);
        // Mouse events carry window coordinates, so the absolute rectangle is needed. For Exit,
        // 64,224 to 192,255 inside a menu at 384,239 becomes 448,463 to 576,494, with its centre
        // at 512,478.
        const core::position2di at = element->getAbsolutePosition().getCenter();
        post_mouse(EMIE_MOUSE_MOVED, at);
        // The button takes the press and reports a click only when the release also lands on it,
        // so both events use the same point and must come in this order.
        post_mouse(EMIE_LMOUSE_PRESSED_DOWN, at);
        post_mouse(EMIE_LMOUSE_LEFT_UP, at);
    }

    // The false keeps the search to the window's direct children. An unknown id gives null, which
    // click() catches, but callers that use the result directly must be sure of the id.
    gui::IGUIElement* button(gui::IGUIElement* window, int id) { return window->getElementFromId(id, false); }

    // Finds the tab control by its element type, so it depends neither on an id nor on its place
    // among the children. The cast is made only after the type matched; null means the window has
    // no tab control.
    gui::IGUITabControl* tabs()
    {
        for (gui::IGUIElement* child : app.options_window->getChildren())
            if (child->getType() == gui::EGUIET_TAB_CONTROL) return static_cast<gui::IGUITabControl*>(child);
        return nullptr;
    }

    // The static text just before a control in its tab.
    static gui::IGUIElement* caption_of(gui::IGUIElement* control)
    {
        // Relies on children being kept in the order they were added, each caption just before its
        // control. For children A-text, A-box, B-text, B-box, asking for B-box gives B-text. A
        // control that is the first child gives null, since nothing precedes it.
        gui::IGUIElement* previous = nullptr;
        for (gui::IGUIElement* child : control->getParent()->getChildren()) {
            if (child == control) return previous;
            previous = child;
        }
        return nullptr;
    }

    // A missing file gives an empty string rather than an error, so the searches in it then fail
    // as ordinary expectations.
    std::string saved_file() const
    {
        std::ifstream in(config);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(main_menu, four_buttons_at_their_places)
{
    gui::IGUIWindow* w = app.main_menu_window;
    // Written as centre plus and minus half the size: 256 by 290 pixels around 512,384, which is
    // 384,239 to 640,529.
    EXPECT_EQ(w->getRelativePosition(), core::rect<s32>(512 - 128, 384 - 145, 512 + 128, 384 + 145));
    EXPECT_EQ(std::wstring(w->getText()), L"Main Menu");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->getCloseButton()->isVisible());
    EXPECT_EQ(graphics->gui->getSkin()->getFont(), graphics->fonts[TEXT_SIZE_SMALLEST]);

    // Rectangles are relative to the menu window. Each button leaves 64 pixels on either side (64
    // + 128 + 64 = 256) and starts 64 below the one before. The last one ends at 255, so it is 31
    // pixels high, not 32.
    const struct {
        int id;
        const wchar_t* text;
        core::rect<s32> rect;
    } buttons[] = {
        {GUI_BUTTON_MAIN_MENU_SINGLE_PLAYER, L"Single Player", {64, 32, 192, 64}},
        {GUI_BUTTON_MAIN_MENU_MULTIPLAYER, L"Multiplayer", {64, 96, 192, 128}},
        {GUI_BUTTON_MAIN_MENU_OPTIONS, L"Options", {64, 160, 192, 192}},
        {GUI_BUTTON_MAIN_MENU_EXIT, L"Exit", {64, 224, 192, 255}},
    };
    for (const auto& b : buttons) {
        gui::IGUIElement* e = button(w, b.id);
        ASSERT_NE(e, nullptr) << b.id;
        EXPECT_EQ(e->getType(), gui::EGUIET_BUTTON);
        EXPECT_EQ(std::wstring(e->getText()), b.text);
        EXPECT_EQ(e->getRelativePosition(), b.rect) << b.id;
    }

    // The options window exists from create_gui() on and is merely hidden, so its layout can be
    // checked without opening it. Its button row starts at 432, below the tab control, which ends
    // at 416.
    gui::IGUIWindow* o = app.options_window;
    EXPECT_EQ(o->getRelativePosition(), core::rect<s32>(512 - 320, 384 - 240, 512 + 320, 384 + 240));
    EXPECT_FALSE(o->isVisible());
    EXPECT_FALSE(o->getCloseButton()->isVisible());
    EXPECT_EQ(button(o, GUI_BUTTON_OPTIONS_CANCEL)->getRelativePosition(), core::rect<s32>(16, 432, 144, 464));
    EXPECT_EQ(button(o, GUI_BUTTON_OPTIONS_SAVE)->getRelativePosition(), core::rect<s32>(496, 432, 624, 464));
    EXPECT_EQ(std::wstring(button(o, GUI_BUTTON_OPTIONS_SAVE)->getText()), L"Save");
}

TEST_F(main_menu, exit_click_ends_the_menu)
{
    click(button(app.main_menu_window, GUI_BUTTON_MAIN_MENU_EXIT));
    EXPECT_TRUE(app.menu_quit);
}

TEST_F(main_menu, options_shows_five_tabs_with_their_controls_and_values)
{
    // Controls take their values when they are built, and SetUp() has already built them once. The
    // settings therefore have to be changed first and create_gui() called again before anything is
    // clicked.
    app.player_name = "Tester";
    app.handedness = 1;
    app.fov = 95.0f;
    app.colorblind = 1;
    app.mouse_sensitivity = 1.5f;
    // Scale, opacity and volumes are held as fractions but shown as percentages: 0.25 here must
    // appear as 25.000000 in the table below.
    app.map_scale = 0.25f;
    app.map_opacity = 0.5f;
    app.volume_master = 0.5f;
    app.volume_gui = 0.75f;
    graphics->rate = 120;
    graphics->fullscreen = 0;
    app.create_gui();

    click(button(app.main_menu_window, GUI_BUTTON_MAIN_MENU_OPTIONS));
    EXPECT_FALSE(app.main_menu_window->isVisible());
    EXPECT_TRUE(app.options_window->isVisible());

    gui::IGUITabControl* t = tabs();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getRelativePosition(), core::rect<s32>(0, 0, 640, 416));
    const wchar_t* names[] = {L"Player", L"Graphics", L"Controls", L"Interface", L"Sound"};
    // Must be an ASSERT, as the loop after it dereferences every one of the five tabs.
    ASSERT_EQ(t->getTabCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(std::wstring(t->getTab(i)->getText()), names[i]);

    // Ties each control to its tab index, caption and shown text. Lists and check boxes have a
    // null value; several of them are checked one by one after the loop. The volumes expected at
    // 100 are not set by this test, so they show what the app already held.
    const struct {
        gui::IGUIElement* control;
        int tab;
        const wchar_t* caption;
        const wchar_t* value;  // text shown, or null to skip
    } controls[] = {
        {app.options_player_name, 0, L"Player Name", L"Tester"},
        {app.options_handedness, 0, L"Handedness", nullptr},
        {app.options_bot_skill, 0, L"Bots", nullptr},
        {app.options_fov, 0, L"FOV", L"95.000000"},
        {app.options_resolution, 1, L"Resolution", nullptr},
        {app.options_rate, 1, L"Rate (hz)", nullptr},
        {app.options_fullscreen, 1, L"Fullscreen", nullptr},
        {app.options_colorblind, 1, L"Color Blind Accessibility", nullptr},
        {app.options_antialias, 1, L"Anti-aliasing", nullptr},
        {app.options_mouse_sensitivity, 2, L"Mouse Sensitivity", L"1.500000"},
        {app.options_map_scale, 3, L"Map Scale", L"25.000000"},
        {app.options_map_opacity, 3, L"Map Opacity", L"50.000000"},
        {app.options_volume_master, 4, L"Sound, Master", L"50.000000"},
        {app.options_volume_gui, 4, L"Sound, GUI", L"75.000000"},
        {app.options_volume_atmosphere, 4, L"Sound, Atmosphere", L"100.000000"},
        {app.options_volume_arena_sounds, 4, L"Sound, Arena", L"100.000000"},
        {app.options_volume_objects, 4, L"Sound, Objects", L"100.000000"},
        {app.options_volume_menu_music, 4, L"Music, Menu", L"100.000000"},
        {app.options_volume_arena_music, 4, L"Music, Arena", L"100.000000"},
    };
    for (const auto& c : controls) {
        ASSERT_NE(c.control, nullptr) << c.tab;
        // The caption is narrowed character by character for the failure message, which works
        // because all captions are plain ASCII.
        EXPECT_EQ(c.control->getParent(), t->getTab(c.tab)) << std::string(c.caption, c.caption + wcslen(c.caption));
        // -1 is the id Irrlicht gives an element when none is chosen. These controls are reached
        // through the app's pointers, so a search by id cannot tell them apart.
        EXPECT_EQ(c.control->getID(), -1);
        gui::IGUIElement* caption = caption_of(c.control);
        ASSERT_NE(caption, nullptr);
        // Guards the cast below: if the layout put something else before the control, the cast
        // would be invalid.
        ASSERT_EQ(caption->getType(), gui::EGUIET_STATIC_TEXT);
        EXPECT_EQ(std::wstring(caption->getText()), c.caption);
        auto* label = static_cast<gui::IGUIStaticText*>(caption);
        EXPECT_EQ(label->getOverrideFont(), graphics->fonts[TEXT_SIZE_SMALL]);
        EXPECT_EQ(label->getOverrideColor(), video::SColor(255, 255, 255, 255));
        // A caption row, then its control on the next 30-pixel row.
        const core::rect<s32> above = caption->getRelativePosition();
        const core::rect<s32> below = c.control->getRelativePosition();
        EXPECT_EQ(below.UpperLeftCorner.Y - above.UpperLeftCorner.Y, 30);
        EXPECT_EQ(below.UpperLeftCorner.X, above.UpperLeftCorner.X);
        EXPECT_EQ(below.getWidth(), 256);
        // The GUI volume alone sits in a second column: 16 margin + 256 width + 16 gap = 288.
        EXPECT_EQ(below.UpperLeftCorner.X, c.control == app.options_volume_gui ? 288 : 16);
        if (c.value) {
            // A spin box keeps its number in an inner edit box and prints six decimals by default,
            // hence texts such as 95.000000.
            const std::wstring shown = c.control->getType() == gui::EGUIET_SPIN_BOX
                                           ? static_cast<gui::IGUISpinBox*>(c.control)->getEditBox()->getText()
                                           : c.control->getText();
            EXPECT_EQ(shown, c.value);
        }
    }
    EXPECT_EQ(std::wstring(app.options_handedness->getItem(app.options_handedness->getSelected())), L"Left");
    EXPECT_EQ(app.options_handedness->getItemCount(), 2u);
    // Easy, Normal, Hard: the bots' levels 1 to 3, Normal by default.
    ASSERT_EQ(app.options_bot_skill->getItemCount(), 3u);
    EXPECT_EQ(std::wstring(app.options_bot_skill->getItem(0)), L"Easy");
    EXPECT_EQ(std::wstring(app.options_bot_skill->getItem(2)), L"Hard");
    EXPECT_EQ(std::wstring(app.options_bot_skill->getItem(app.options_bot_skill->getSelected())), L"Normal");
    EXPECT_EQ(std::wstring(app.options_rate->getItem(app.options_rate->getSelected())), L"120");
    EXPECT_FALSE(app.options_fullscreen->isChecked());
    EXPECT_TRUE(app.options_colorblind->isChecked());
    EXPECT_EQ(std::wstring(app.options_antialias->getItem(app.options_antialias->getSelected())), L"16");
    EXPECT_EQ(app.options_fov->getMin(), 50.0f);
    EXPECT_EQ(app.options_fov->getMax(), 150.0f);
    EXPECT_FLOAT_EQ(app.options_mouse_sensitivity->getStepSize(), 0.1f);
    EXPECT_EQ(app.options_map_scale->getMax(), 100.0f);
    // Master and GUI share their rows, side by side.
    EXPECT_EQ(app.options_volume_master->getRelativePosition().UpperLeftCorner.Y,
              app.options_volume_gui->getRelativePosition().UpperLeftCorner.Y);
}

TEST_F(main_menu, handedness_is_selected_from_the_setting)
{
    // Only -1 selects Right. The values 0 and 5 match neither item's own setting, and they must
    // still select Left rather than leave the list without a selection.
    for (int value : {-1, 1, 0, 5}) {
        app.handedness = value;
        app.create_gui();
        const std::wstring shown = app.options_handedness->getItem(app.options_handedness->getSelected());
        EXPECT_EQ(shown, value == -1 ? L"Right" : L"Left") << value;
    }
}

TEST_F(main_menu, the_current_mode_is_selected_when_the_device_lists_it)
{
    // Whatever the device lists, a mode it cannot have leaves no selection.
    graphics->width = 1111;
    app.create_gui();
    EXPECT_EQ(app.options_resolution->getSelected(), -1);

    video::IVideoModeList* modes = graphics->device->getVideoModeList();
    // The list depends on the device, so an empty one skips the rest; the check for an unlisted
    // mode has already run by then.
    if (modes->getVideoModeCount() == 0) GTEST_SKIP() << "the device lists no video modes";
    const core::dimension2d<u32> size = modes->getVideoModeResolution(0);
    // Width, height and depth all come from the same listed mode, because the item's text is made
    // of all three, separated by spaces.
    graphics->width = static_cast<int32_t>(size.Width);
    graphics->height = static_cast<int32_t>(size.Height);
    graphics->depth = modes->getVideoModeDepth(0);
    app.create_gui();
    ASSERT_GE(app.options_resolution->getSelected(), 0);
    const std::wstring expected = std::to_wstring(size.Width) + L" " + std::to_wstring(size.Height) + L" " +
                                  std::to_wstring(graphics->depth);
    EXPECT_EQ(std::wstring(app.options_resolution->getItem(app.options_resolution->getSelected())), expected);
}

TEST_F(main_menu, save_writes_the_edited_settings_and_reopens_the_window)
{
    // Item indexes are turned into settings: handedness item 1 is saved as 1 and item 0 as -1,
    // while a bot item is saved as its index plus one, so 0 gives level 1 and 2 gives level 3. The
    // second width differs from the first because the first pass leaves a window 1111 wide open.
    const struct {
        int handedness_item;
        const char* line;
        int value;
        int width;  // each case a size the open window does not have
        int bot_item;
        int bot_skill;
    } cases[] = {{1, "\nhandedness=1\n", 1, 1111, 0, 1}, {0, "\nhandedness=-1\n", -1, 1112, 2, 3}};
    for (const auto& c : cases) {
        graphics->width = c.width;  // not a listed mode: the size is kept
        const std::string size = std::to_string(c.width);
        app.create_gui();
        click(button(app.main_menu_window, GUI_BUTTON_MAIN_MENU_OPTIONS));
        // These calls change only the controls. The settings follow when Save is clicked, which
        // turns percentages back into fractions: 35 is written as 0.350000.
        app.options_player_name->setText(L"Skater");
        app.options_handedness->setSelected(c.handedness_item);
        app.options_bot_skill->setSelected(c.bot_item);
        app.options_fov->setValue(90.0f);
        app.options_map_scale->setValue(35.0f);
        app.options_map_opacity->setValue(60.0f);
        app.options_volume_gui->setValue(40.0f);
        app.options_mouse_sensitivity->setValue(1.2f);
        app.options_rate->setSelected(1);
        app.options_colorblind->setChecked(true);
        app.options_antialias->setSelected(0);
        // Kept to show that the click leaves the device alone. Replacing it there would destroy
        // the GUI while one of its own buttons is still handling the event.
        IrrlichtDevice* before = graphics->device;

        testing::internal::CaptureStdout();
        click(button(app.options_window, GUI_BUTTON_OPTIONS_SAVE));
        // The window follows at the next menu frame, outside the click.
        EXPECT_TRUE(app.options_pending);
        EXPECT_EQ(graphics->device, before);
        // Puts the last frame far in the past, so the next one is due at once and the test does
        // not depend on frame pacing.
        graphics->last_frame_time = -100000;
        EXPECT_TRUE(app.perform_menu_frame());
        const std::string out = testing::internal::GetCapturedStdout();

        const std::string file = saved_file();
        // The newlines in the searched text pin whole lines, and a text of several lines also pins
        // the order of the keys with nothing between them.
        EXPECT_NE(file.find("[player]\nname=Skater\n"), std::string::npos) << file;
        EXPECT_NE(file.find(c.line), std::string::npos) << file;
        EXPECT_NE(file.find("\nfov=90.000000\nmap_scale=0.350000\nmap_opacity=0.600000\n"), std::string::npos);
        EXPECT_NE(file.find("\nmouse_sensitivity=1.200000\n"), std::string::npos);
        EXPECT_NE(file.find("\nwidth=" + size + "\nheight=768\ndepth=16\nrate=120\nfullscreen=0\ncolorblind=1\nantialias=0\n\n"),
                  std::string::npos);
        EXPECT_NE(file.find("\nvolume_gui=0.400000\n"), std::string::npos);
        EXPECT_EQ(app.handedness, c.value);
        EXPECT_EQ(app.bot_skill, c.bot_skill);
        EXPECT_NE(file.find("[bots]\nskill=" + std::to_string(c.bot_skill)), std::string::npos) << file;
        EXPECT_FLOAT_EQ(app.map_scale, 0.35f);

        // The size differs from the open window's: it was closed, a new one
        // opened with the new rate, and the menus rebuilt in it: main menu
        // shown, options hidden.
        const std::size_t closed = out.find("De-Initializing Graphics...\n");
        // The opening bracket matters: without it the search would also match inside the
        // "De-Initializing Graphics..." line.
        const std::size_t opened = out.find("Initializing Graphics... (" + size + "x768x16 0 120hz)\n");
        EXPECT_NE(closed, std::string::npos) << out;
        EXPECT_NE(opened, std::string::npos) << out;
        EXPECT_LT(closed, opened) << out;
        EXPECT_FALSE(app.options_pending);
        // 1000 ms / 120 Hz is about 8.33, and the interval is expected as the whole number 8.
        EXPECT_EQ(graphics->frame_interval, 8.0f);
        // The parent is the root of the new device's GUI, which shows that the app's pointers were
        // renewed. Element pointers taken before the frame must not be used any more.
        EXPECT_EQ(app.main_menu_window->getParent(), graphics->gui->getRootGUIElement());
        EXPECT_TRUE(app.main_menu_window->isVisible());
        EXPECT_FALSE(app.options_window->isVisible());
        // Back to another rate, so that the 120 expected in the next pass has to come from the
        // list again.
        graphics->rate = 60;
    }
}

// Saved settings whose window cannot be opened (here: no X server to be
// reached) leave nothing to show: the menu says so and ends.
TEST_F(main_menu, a_window_that_cannot_be_reopened_ends_the_menu)
{
    click(button(app.main_menu_window, GUI_BUTTON_MAIN_MENU_OPTIONS));
    click(button(app.options_window, GUI_BUTTON_OPTIONS_SAVE));
    ASSERT_TRUE(app.options_pending);
    graphics->headless = false;  // a real window is asked for
    const char* saved = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the text getenv returned. After that, the pointer
    // serves only to tell whether the variable was set at all.
    const std::string previous = saved ? saved : "";
    setenv("DISPLAY", ":4999", 1);
    testing::internal::CaptureStdout();
    graphics->last_frame_time = -100000;
    // The frame that tries to reopen the window still returns true; the one after it finds no
    // window and returns false.
    const bool first = app.perform_menu_frame();
    const bool second = app.perform_menu_frame();
    const std::string out = testing::internal::GetCapturedStdout();
    // Restored before any expectation is checked, and an unset variable is unset again rather than
    // left empty, so later tests see the environment they started with.
    if (saved) setenv("DISPLAY", previous.c_str(), 1);
    else unsetenv("DISPLAY");
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(graphics->initialized);
    EXPECT_NE(out.find("Unable to open a window: the game needs a display.\n"), std::string::npos) << out;
}

// The anti-aliasing list offers the usual sample counts and, when config.ini
// holds another one, that one too, selected.
TEST_F(main_menu, antialias_list_selects_the_setting)
{
    // The usual counts 16 and 0 must not appear twice. The others are inserted in numeric order: 6
    // between 4 and 8, 1 between 0 and 2.
    const struct {
        int samples;
        const wchar_t* items;
    } cases[] = {{16, L"0 2 4 8 16"}, {0, L"0 2 4 8 16"}, {6, L"0 2 4 6 8 16"}, {1, L"0 1 2 4 8 16"}};
    for (const auto& c : cases) {
        graphics->antialias = c.samples;
        app.create_gui();
        // Joining the items lets one comparison cover content, order and duplicates.
        std::wstring items;
        for (u32 i = 0; i < app.options_antialias->getItemCount(); ++i)
            items += (i ? L" " : L"") + std::wstring(app.options_antialias->getItem(i));
        EXPECT_EQ(items, c.items) << c.samples;
        // Compared by text, since an inserted count shifts the indexes: 16 is item 4 in the usual
        // list but item 5 once 6 is added.
        EXPECT_EQ(std::wstring(app.options_antialias->getItem(app.options_antialias->getSelected())),
                  std::to_wstring(c.samples));
    }
}

TEST_F(main_menu, cancel_returns_without_changing_settings)
{
    app.player_name = "Keep";
    app.create_gui();
    click(button(app.main_menu_window, GUI_BUTTON_MAIN_MENU_OPTIONS));
    app.options_player_name->setText(L"Changed");
    click(button(app.options_window, GUI_BUTTON_OPTIONS_CANCEL));
    EXPECT_TRUE(app.main_menu_window->isVisible());
    EXPECT_FALSE(app.options_window->isVisible());
    EXPECT_EQ(app.player_name, "Keep");
    // SetUp() removed the file, so its absence shows that Cancel wrote nothing.
    EXPECT_FALSE(fs::exists(config));
    // The edit stays until the screens are rebuilt.
    EXPECT_EQ(std::wstring(app.options_player_name->getText()), L"Changed");
}

// A hidden menu's button can still be "clicked" (a focused button takes
// Enter); Multiplayer must then do nothing.
TEST_F(main_menu, multiplayer_while_the_menu_is_hidden_does_nothing)
{
    // A marker: if the handler got as far as choosing a role, the 5 would be gone at the end.
    app.network_type = match_role::from_value(5);  // a value no match would set
    app.main_menu_window->setVisible(false);
    SEvent e{};
    e.EventType = EET_GUI_EVENT;
    e.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    // The event goes straight to the receiver, because a posted mouse click would not reach a
    // button in a hidden window.
    e.GUIEvent.Caller = button(app.main_menu_window, GUI_BUTTON_MAIN_MENU_MULTIPLAYER);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(graphics->event_receiver->OnEvent(e));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(app.network_type.value, 5);
    EXPECT_FALSE(app.main_menu_window->isVisible());
}

TEST_F(main_menu, a_closed_window_ends_the_menu_loop)
{
    graphics->device->closeDevice();
    // This is the whole loop, not one frame, so it returns only if the closed device ends it.
    EXPECT_TRUE(app.perform_menu());
    EXPECT_TRUE(app.menu_quit);
}

// --quit-after ends the run in the menu too, not only in a match.
TEST_F(main_menu, the_quit_after_time_ends_the_menu_loop)
{
    // Zero seconds have passed by the first frame. That frame still returns true, so the end of
    // the menu has to be read from menu_quit.
    app.quit_after_seconds = 0.0;
    EXPECT_TRUE(app.perform_menu_frame());
    EXPECT_TRUE(app.menu_quit);
}

// A whole (empty) local match runs inside the click and the menu comes back.
TEST_F(main_menu, single_player_runs_a_match_and_rebuilds_the_menu)
{
    app.quit_after_seconds = 0.0;  // the match ends at its first loop pass
    // Kept only to compare addresses; the window behind it may be gone after the click, so it must
    // not be dereferenced.
    gui::IGUIWindow* old_menu = app.main_menu_window;
    testing::internal::CaptureStdout();
    click(button(app.main_menu_window, GUI_BUTTON_MAIN_MENU_SINGLE_PLAYER));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(app.network_type.is_local());
    EXPECT_EQ(app.engine, nullptr);
    EXPECT_EQ(app.physics, nullptr);
    EXPECT_EQ(app.scripting, nullptr);
    // Finds a line at or after a position and returns where it starts; passing that to the next
    // call checks order as well as presence. On a miss it records a failure and returns the old
    // position, so the following searches still start from a valid place.
    const auto has_after = [&](const std::string& line, std::size_t from) {
        const std::size_t at = out.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << " in\n" << out;
        return at == std::string::npos ? from : at;
    };
    std::size_t at = has_after("game has ended\n", 0);
    at = has_after("game deinitialized\n", at);
    has_after("gui created\n", at);
    EXPECT_NE(app.main_menu_window, old_menu);
    EXPECT_TRUE(app.main_menu_window->isVisible());
    EXPECT_FALSE(app.options_window->isVisible());
}

}  // namespace
