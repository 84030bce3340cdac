// The main menu and the options screen: their frame loop, how they are built
// and what their buttons do.

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "common/process_clock.h"
#include "presentation/graphics_instance.h"

using namespace irr;

namespace {

// Options tabs stack a caption and its control in rows of this height, in a
// column this wide starting at COLUMN_X (a second column at COLUMN_2_X).
constexpr s32 ROW_HEIGHT = 30;
constexpr s32 COLUMN_WIDTH = 256;
constexpr s32 COLUMN_X = 16;
// The first column ends at 16 + 256 = 272, which leaves a gap of 16 before this one.
constexpr s32 COLUMN_2_X = 288;
constexpr s32 FIRST_ROW_Y = 8;
// Controls are a little shorter than their row so rows do not touch.
constexpr s32 CONTROL_HEIGHT = 26;

core::rect<s32> row_rect(s32 x, int row)
{
    // Row 2 starts at 8 + 2 * 30 = 68 and its control ends at 94, 4 pixels above row 3.
    const s32 y = FIRST_ROW_Y + row * ROW_HEIGHT;
    return core::rect<s32>(x, y, x + COLUMN_WIDTH, y + CONTROL_HEIGHT);
}

// Spin boxes take their first value as "%f" text, like the settings file.
std::wstring fixed_text(float value)
{
    // Room for the largest float: "%f" writes up to 39 digits before the point and 6 after it,
    // plus a sign.
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return wide_std_string(text);
}

// Builds one tab's column of captions and controls.
struct tab_builder {
    // Borrowed pointers: the GUI environment owns the tab and the controls built on it. Each tab
    // gets its own builder, so its rows start again at 0.
    gui::IGUIEnvironment* gui;
    gui::IGUIElement* tab;
    gui::IGUIFont* caption_font;
    int row = 0;

    // Adds the caption on the next row and returns the control's rectangle
    // on the row below it.
    core::rect<s32> caption(const wchar_t* text, s32 x = COLUMN_X)
    {
        gui::IGUIStaticText* label = gui->addStaticText(text, row_rect(x, row), false, false, tab, -1, false);
        // Without a font of its own the caption is drawn in the skin's font.
        if (caption_font) label->setOverrideFont(caption_font);
        label->setOverrideColor(video::SColor(255, 255, 255, 255));
        // Moves past the caption and its control, so the next call starts on a free row. From row
        // 0 the caption takes row 0, the control row 1, and `row` becomes 2.
        row += 2;
        return row_rect(x, row - 1);
    }

    gui::IGUISpinBox* spin(const wchar_t* text, float value, float low, float high, float step, s32 x = COLUMN_X)
    {
        // caption() runs while the arguments are evaluated: it creates the label and moves `row`
        // on. Calling it a second time for the same control would leave a gap of two rows.
        gui::IGUISpinBox* box = gui->addSpinBox(fixed_text(value).c_str(), caption(text, x), true, tab, -1);
        box->setRange(low, high);
        box->setStepSize(step);
        return box;
    }
};

std::wstring selected_text(gui::IGUIComboBox* box)
{
    // A box without items has no selected index to look up. The empty text lets options_save tell
    // that case from a real choice.
    if (!box || box->getSelected() < 0) return L"";
    return box->getItem(static_cast<u32>(box->getSelected()));
}

}  // namespace

bool game_instance::perform_menu()
{
    if (!graphics || !graphics->initialized) {
        std::printf("Unable to open a window: the game needs a display.\n");
        return false;
    }
    // The windows must exist before the first pass, because perform_menu_frame only draws and
    // dispatches.
    create_gui();
    // True means the menu was left in an ordinary way, false that there is no window to show it
    // in. `menu_quit` is not cleared here, so a quit request made earlier ends the loop before its
    // first frame.
    while (!menu_quit)
        if (!perform_menu_frame()) return false;
    return true;
}

bool game_instance::perform_menu_frame()
{
    // Comes first so that a signal which cut the last wait short is acted on before another wait
    // or frame begins.
    poll_quit_request();
    if (menu_quit) return true;
    // Applying saved options re-opens the window; when that fails nothing
    // can be shown any more.
    if (!graphics->initialized) {
        std::printf("Unable to open a window: the game needs a display.\n");
        return false;
    }
    const int32_t now = process_time_ms();
    // With an interval of 16 ms and the last frame at 1000, the next is due at 1016. A pass at
    // 1010 waits up to 6 ms and returns without drawing, and the following pass checks the time
    // again.
    const int32_t due = graphics->last_frame_time + static_cast<int32_t>(graphics->frame_interval);
    if (now < due) {
        wait_for_events(due - now);
        return true;
    }

    // Button clicks (and whole matches) run inside run().
    if (!graphics->device->run()) {
        // The user closed the window: nothing more can be shown.
        menu_quit = true;
        // Returns before the driver is touched again. The caller's loop sees `menu_quit` and ends
        // as it does after Exit.
        return true;
    }
    if (options_pending) {
        // Runs between the event dispatch and beginScene, so the device is not replaced in the
        // middle of either.
        apply_options();
        // Without a window the next pass says so and ends the menu.
        if (!graphics->initialized) return true;
    }

    graphics->driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    graphics->scene_manager->drawAll();
    // Drawn after the scene so that the menu lies on top of it.
    graphics->gui->drawAll();
    graphics->driver->endScene();
    // Uses the time taken before run(), so event handling and drawing count towards the interval.
    // After a match played inside run(), the next frame is therefore due at once.
    graphics->last_frame_time = now;
    return true;
}

void game_instance::remove_gui()
{
    // The windows are removed only while the environment they were built in is still the current
    // one. Otherwise the old device took them with it and the handles must not be followed.
    if (menu_gui && graphics && menu_gui == graphics->gui) {
        // Removing a window takes its child controls along, so the handles below need only be
        // cleared.
        if (main_menu_window) main_menu_window->remove();
        if (options_window) options_window->remove();
    }
    main_menu_window = nullptr;
    options_window = nullptr;
    options_player_name = nullptr;
    options_handedness = nullptr;
    options_bot_skill = nullptr;
    options_resolution = nullptr;
    options_rate = nullptr;
    options_fullscreen = nullptr;
    options_colorblind = nullptr;
    options_antialias = nullptr;
    options_mouse_sensitivity = nullptr;
    options_fov = nullptr;
    options_map_opacity = nullptr;
    options_map_scale = nullptr;
    options_volume_master = nullptr;
    options_volume_atmosphere = nullptr;
    options_volume_objects = nullptr;
    options_volume_arena_sounds = nullptr;
    options_volume_menu_music = nullptr;
    options_volume_arena_music = nullptr;
    options_volume_gui = nullptr;
    menu_gui = nullptr;
}

void game_instance::create_gui()
{
    // Comes before the early return, so without a usable GUI every menu handle is null rather than
    // stale. Code that runs after create_gui must allow for that.
    remove_gui();
    if (!graphics || !graphics->initialized || !graphics->gui) return;

    gui::IGUIEnvironment* env = graphics->gui;
    // Remembered so that remove_gui can tell whether these windows still belong to the current
    // device.
    menu_gui = env;
    const s32 cx = graphics->center_x;
    const s32 cy = graphics->center_y;
    // The skin's font serves controls that get no font of their own. A font that is missing leaves
    // the skin as it is.
    if (graphics->fonts[TEXT_SIZE_SMALLEST]) env->getSkin()->setFont(graphics->fonts[TEXT_SIZE_SMALLEST]);

    // 256 by 290 pixels around the centre: with a centre of 512, 384 it spans 384 to 640 across
    // and 239 to 529 down.
    main_menu_window = env->addWindow(core::rect<s32>(cx - 128, cy - 145, cx + 128, cy + 145), false, L"Main Menu",
                                      nullptr, -1);
    main_menu_window->setDrawTitlebar(false);
    // Closing the window by its own button would remove it while `main_menu_window` still pointed
    // at it.
    main_menu_window->getCloseButton()->setVisible(false);
    // Button rectangles are relative to the window: 64 to 192 centres a button of 128 in the width
    // of 256.
    env->addButton(core::rect<s32>(64, 32, 192, 64), main_menu_window, GUI_BUTTON_MAIN_MENU_SINGLE_PLAYER,
                   L"Single Player");
    env->addButton(core::rect<s32>(64, 96, 192, 128), main_menu_window, GUI_BUTTON_MAIN_MENU_MULTIPLAYER,
                   L"Multiplayer");
    env->addButton(core::rect<s32>(64, 160, 192, 192), main_menu_window, GUI_BUTTON_MAIN_MENU_OPTIONS, L"Options");
    env->addButton(core::rect<s32>(64, 224, 192, 255), main_menu_window, GUI_BUTTON_MAIN_MENU_EXIT, L"Exit");

    options_window =
        env->addWindow(core::rect<s32>(cx - 320, cy - 240, cx + 320, cy + 240), false, L"Options", nullptr, -1);
    options_window->setDrawTitlebar(false);
    options_window->getCloseButton()->setVisible(false);
    // Built hidden along with the main menu, so menu_options only has to switch visibility.
    options_window->setVisible(false);
    env->addButton(core::rect<s32>(16, 432, 144, 464), options_window, GUI_BUTTON_OPTIONS_CANCEL, L"Cancel");
    env->addButton(core::rect<s32>(496, 432, 624, 464), options_window, GUI_BUTTON_OPTIONS_SAVE, L"Save");
    // The tabs end at 416, which leaves 16 pixels above the Cancel and Save buttons at 432.
    gui::IGUITabControl* tabs = env->addTabControl(core::rect<s32>(0, 0, 640, 416), options_window, true, true, -1);

    gui::IGUIFont* caption_font = graphics->fonts[TEXT_SIZE_SMALL];

    tab_builder player{env, tabs->addTab(L"Player", -1), caption_font};
    options_player_name =
        env->addEditBox(wide_std_string(player_name).c_str(), player.caption(L"Player Name"), true, player.tab, -1);
    if (graphics->fonts[TEXT_SIZE_SMALLEST]) options_player_name->setOverrideFont(graphics->fonts[TEXT_SIZE_SMALLEST]);
    options_handedness = env->addComboBox(player.caption(L"Handedness"), player.tab, -1);
    options_handedness->addItem(L"Right");
    options_handedness->addItem(L"Left");
    // Index 0, "Right", stands for -1 and index 1, "Left", for 1. options_save compares the item's
    // text, so renaming "Left" here means changing it there too.
    options_handedness->setSelected(handedness != -1 ? 1 : 0);
    options_bot_skill = env->addComboBox(player.caption(L"Bots"), player.tab, -1);
    options_bot_skill->addItem(L"Easy");
    options_bot_skill->addItem(L"Normal");
    options_bot_skill->addItem(L"Hard");
    // Skills 1 to 3 become indices 0 to 2, so Normal, skill 2, is index 1. options_save adds the 1
    // back.
    options_bot_skill->setSelected(std::clamp(bot_skill, 1, 3) - 1);
    // No further than config.ini accepts: a view of 180 degrees or more
    // cannot be drawn.
    options_fov = player.spin(L"FOV", fov, 50.0f, 150.0f, 1.0f);

    tab_builder display{env, tabs->addTab(L"Graphics", -1), caption_font};
    options_resolution = env->addComboBox(display.caption(L"Resolution"), display.tab, -1);
    // Without a mode list the box stays empty, and options_save then keeps the current size and
    // depth.
    if (video::IVideoModeList* modes = graphics->device->getVideoModeList()) {
        for (s32 i = 0; i < modes->getVideoModeCount(); ++i) {
            const core::dimension2d<u32> size = modes->getVideoModeResolution(i);
            const s32 bits = modes->getVideoModeDepth(i);
            // An item such as "1024 768 16" is also the stored form of the mode: options_save
            // reads the three numbers back from it, so only blanks may stand between them.
            const std::wstring item =
                std::to_wstring(size.Width) + L" " + std::to_wstring(size.Height) + L" " + std::to_wstring(bits);
            const u32 index = options_resolution->addItem(item.c_str());
            if (static_cast<s32>(size.Width) == graphics->width && static_cast<s32>(size.Height) == graphics->height &&
                bits == graphics->depth)
                options_resolution->setSelected(static_cast<s32>(index));
        }
    }
    options_rate = env->addComboBox(display.caption(L"Rate (hz)"), display.tab, -1);
    options_rate->addItem(L"60");
    // options_save parses the item's text as the rate, so the items have to stay plain numbers.
    options_rate->addItem(L"120");
    options_rate->setSelected(graphics->rate == 120 ? 1 : 0);
    options_fullscreen = env->addCheckBox(graphics->fullscreen == 1, display.caption(L"Fullscreen"), display.tab, -1);
    options_colorblind =
        env->addCheckBox(colorblind == 1, display.caption(L"Color Blind Accessibility"), display.tab, -1);
    // Samples per pixel; a value set by hand in config.ini is offered as it is.
    options_antialias = env->addComboBox(display.caption(L"Anti-aliasing"), display.tab, -1);
    std::vector<int32_t> choices = {0, 2, 4, 8, 16};
    // upper_bound needs the list sorted and keeps it so: a setting of 6 gives 0, 2, 4, 6, 8, 16. A
    // value already listed is not added twice.
    if (std::find(choices.begin(), choices.end(), graphics->antialias) == choices.end())
        choices.insert(std::upper_bound(choices.begin(), choices.end(), graphics->antialias), graphics->antialias);
    for (int32_t samples : choices) {
        const u32 index = options_antialias->addItem(std::to_wstring(samples).c_str());
        if (samples == graphics->antialias) options_antialias->setSelected(static_cast<s32>(index));
    }

    tab_builder controls{env, tabs->addTab(L"Controls", -1), caption_font};
    options_mouse_sensitivity = controls.spin(L"Mouse Sensitivity", mouse_sensitivity, 0.5f, 2.0f, 0.1f);

    tab_builder interface_tab{env, tabs->addTab(L"Interface", -1), caption_font};
    // Scales, opacities and volumes are stored from 0 to 1 and shown as percentages: 0.25 appears
    // as 25, and options_save divides by 100 again.
    options_map_scale = interface_tab.spin(L"Map Scale", map_scale * 100.0f, 0.0f, 100.0f, 1.0f);
    options_map_opacity = interface_tab.spin(L"Map Opacity", map_opacity * 100.0f, 0.0f, 100.0f, 1.0f);

    tab_builder sound_tab{env, tabs->addTab(L"Sound", -1), caption_font};
    options_volume_master = sound_tab.spin(L"Sound, Master", volume_master * 100.0f, 0.0f, 100.0f, 1.0f);
    // "Sound, GUI" shares the master's rows in the second column.
    sound_tab.row -= 2;
    // The builder is back on row 0 for this caption and leaves it at row 2, so the first column
    // goes on below the master volume.
    options_volume_gui = sound_tab.spin(L"Sound, GUI", volume_gui * 100.0f, 0.0f, 100.0f, 1.0f, COLUMN_2_X);
    options_volume_atmosphere = sound_tab.spin(L"Sound, Atmosphere", volume_atmosphere * 100.0f, 0.0f, 100.0f, 1.0f);
    options_volume_arena_sounds = sound_tab.spin(L"Sound, Arena", volume_arena_sounds * 100.0f, 0.0f, 100.0f, 1.0f);
    options_volume_objects = sound_tab.spin(L"Sound, Objects", volume_objects * 100.0f, 0.0f, 100.0f, 1.0f);
    options_volume_menu_music = sound_tab.spin(L"Music, Menu", volume_menu_music * 100.0f, 0.0f, 100.0f, 1.0f);
    // The sixth pair in the first column uses rows 10 and 11 and ends at 8 + 11 * 30 + 26 = 364. A
    // seventh would end at 424, below the tab control's 416, which is why one volume sits in the
    // second column.
    options_volume_arena_music = sound_tab.spin(L"Music, Arena", volume_arena_music * 100.0f, 0.0f, 100.0f, 1.0f);
}

void game_instance::run_match(match_role role)
{
    if (main_menu_window) main_menu_window->setVisible(false);
    // Set before initialize(), which plays the whole match and returns only when it has ended.
    network_type = role;
    initialize();
    std::printf("game has ended\n");
    // Deletes the physics layer and the script host, so the next match starts with new ones.
    deinitialize();
    std::printf("game deinitialized\n");
    // The menu loop draws through this pointer, so it is set back to the device's own scene
    // manager before the menu returns.
    if (graphics && graphics->initialized) graphics->scene_manager = graphics->device->getSceneManager();
    // Replaces the windows hidden above with new ones, main menu visible. Without a window it only
    // clears the handles.
    create_gui();
    std::printf("gui created\n");
}

void game_instance::menu_single_player()
{
    run_match(match_role::local);
}

void game_instance::menu_multiplayer()
{
    // The button can still be clicked through a hidden menu (by keyboard
    // focus); only a visible menu starts a match.
    if (!main_menu_window || !main_menu_window->isVisible()) return;
    run_match(match_role::client);
}

void game_instance::join_server()
{
    // Needs no menu: run_match accepts a null main menu window, so this can be called before
    // create_gui.
    run_match(match_role::client);
}

void game_instance::menu_options()
{
    if (main_menu_window) main_menu_window->setVisible(false);
    if (options_window) options_window->setVisible(true);
}

void game_instance::options_cancel()
{
    if (main_menu_window) main_menu_window->setVisible(true);
    // Only options_save copies the controls into the settings, so hiding the window changes no
    // setting.
    if (options_window) options_window->setVisible(false);
}

void game_instance::options_save()
{
    // create_gui builds this window together with all its controls, so one test covers the handles
    // used below.
    if (!options_window) return;
    player_name = std_wide_to_narrow(options_player_name->getText());
    handedness = selected_text(options_handedness) == L"Left" ? 1 : -1;
    if (options_bot_skill->getSelected() >= 0) bot_skill = options_bot_skill->getSelected() + 1;
    fov = options_fov->getValue();

    // No selection when the device did not list the current mode: the size
    // stays as it is.
    const std::wstring mode = selected_text(options_resolution);
    // Width, height and depth come from one item and change together, or not at all.
    if (!mode.empty()) {
        const wchar_t* p = mode.c_str();
        wchar_t* end = nullptr;
        // Each call skips leading blanks and leaves `end` behind the number it read, where the
        // next one starts: "1024 768 16" gives 1024, then 768, then 16.
        const double w = std::wcstod(p, &end);
        const double h = std::wcstod(end, &end);
        const double d = std::wcstod(end, &end);
        graphics->width = static_cast<int32_t>(w);
        graphics->height = static_cast<int32_t>(h);
        graphics->depth = static_cast<int32_t>(d);
    }
    const std::wstring rate = selected_text(options_rate);
    if (!rate.empty()) graphics->rate = static_cast<int32_t>(std::wcstol(rate.c_str(), nullptr, 10));
    // Stored as 0 or 1, the only values apply_configuration accepts for this key.
    graphics->fullscreen = options_fullscreen->isChecked() ? 1 : 0;
    colorblind = options_colorblind->isChecked() ? 1 : 0;
    const std::wstring samples = selected_text(options_antialias);
    if (!samples.empty()) graphics->antialias = static_cast<int32_t>(std::wcstol(samples.c_str(), nullptr, 10));

    mouse_sensitivity = options_mouse_sensitivity->getValue();
    map_opacity = options_map_opacity->getValue() / 100.0f;
    map_scale = options_map_scale->getValue() / 100.0f;
    volume_master = options_volume_master->getValue() / 100.0f;
    volume_atmosphere = options_volume_atmosphere->getValue() / 100.0f;
    volume_objects = options_volume_objects->getValue() / 100.0f;
    volume_arena_sounds = options_volume_arena_sounds->getValue() / 100.0f;
    volume_menu_music = options_volume_menu_music->getValue() / 100.0f;
    volume_arena_music = options_volume_arena_music->getValue() / 100.0f;
    volume_gui = options_volume_gui->getValue() / 100.0f;

    // Written before the window is reopened, so the choices are on disk even if that fails.
    save_configuration();
    // The click is still being dispatched by the device that may be closed:
    // the menu loop applies the settings once the dispatch has returned.
    options_pending = true;
}

void game_instance::apply_options()
{
    // Cleared first, so one save leads to one attempt even when the window cannot be reopened.
    options_pending = false;
    // The windows go before the device they live in may close.
    remove_gui();
    // May leave the layer uninitialised. create_gui then builds nothing, the handles stay null,
    // and perform_menu_frame ends the menu on its next pass.
    graphics->initialize();
    create_gui();
    if (main_menu_window) main_menu_window->setVisible(true);
    if (options_window) options_window->setVisible(false);
}
