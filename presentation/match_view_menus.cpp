// The in-match windows: the "Game" menu and the team/position selection
// window. Clicks on their buttons are dispatched by the input receiver.

#include <algorithm>
#include <string>

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "presentation/match_view.h"
#include "presentation/graphics_instance.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/team.h"

using namespace irr;

namespace {

// Selection window grid: one column per team, one row per position.
constexpr s32 TEAM_COLUMN_WIDTH = 320;
// Together with the factor below this gives a row pitch of 48 * 1.25 = 60 pixels: a button of 48
// and a gap of 12.
constexpr s32 POSITION_ROW_HEIGHT = 48;
constexpr double POSITION_ROW_FACTOR = 1.25;

// One null test on the result covers the disabled, missing and uninitialised cases and a missing
// GUI environment, so callers can use gui directly.
graphics_instance* window_graphics(game_instance* game)
{
    if (!game || !game->graphics_enabled || !game->graphics || !game->graphics->initialized) return nullptr;
    return game->graphics->gui ? game->graphics : nullptr;
}

// A window without title bar or close button; `visible` carries over from
// the window it replaces.
gui::IGUIWindow* add_plain_window(gui::IGUIEnvironment* gui, const core::rect<s32>& rect, const wchar_t* title,
                                  bool visible)
{
    // Not modal, and without a parent it hangs below the GUI root. The environment holds the
    // reference, so callers must not drop the returned pointer; they take the window away with
    // remove().
    gui::IGUIWindow* window = gui->addWindow(rect, false, title, nullptr, -1);
    window->setDrawTitlebar(false);
    window->setVisible(visible);
    window->getCloseButton()->setVisible(false);
    return window;
}

}  // namespace

// Can be called again to rebuild the menu, for instance around a new screen centre, because the
// centre is read only while building. The first menu starts hidden.
void match_view::create_gui()
{
    graphics_instance* graphics = window_graphics(game);
    if (!graphics) return;
    bool visible = false;
    if (menu_window) {
        // Has to be read before remove(), which can destroy the window along with its buttons.
        visible = menu_window->isVisible();
        menu_window->remove();
    }
    const s32 cx = graphics->center_x;
    const s32 cy = graphics->center_y;
    menu_window = add_plain_window(graphics->gui, core::rect<s32>(cx - 128, cy - 240, cx + 128, cy + 240), L"Game",
                                   visible);
    // Tops are relative to the menu window and step by the button height of 32, so the buttons
    // touch. The last one ends at 192 of the window's 480.
    const struct {
        s32 top;
        const wchar_t* text;
        int id;
    } buttons[] = {
        {0, L"Resume", GUI_BUTTON_GAME_RESUME},
        {32, L"Select Team / Position", GUI_BUTTON_GAME_SELECT_TEAM},
        {64, L"Team Management", GUI_BUTTON_GAME_TEAM_MANAGEMENT},
        {96, L"Admin", GUI_BUTTON_GAME_ADMIN},
        {128, L"Options", GUI_BUTTON_GAME_OPTIONS},
        {160, L"Exit", GUI_BUTTON_GAME_EXIT},
    };
    for (const auto& b : buttons)
        graphics->gui->addButton(core::rect<s32>(0, b.top, 256, b.top + 32), menu_window, b.id, b.text);
}

// Builds a snapshot of teams, positions and holders. Later changes to any of them show only after
// another call, which replaces the window.
void match_view::create_team_gui()
{
    graphics_instance* graphics = window_graphics(game);
    if (!graphics) return;
    gui::IGUIEnvironment* gui = graphics->gui;
    const s32 half_w = static_cast<s32>(static_cast<double>(engine->teams.size()) * TEAM_COLUMN_WIDTH * 0.5);
    // The two extra rows make room for the team names above and the Spectate button below. Six
    // positions give 8 * 48 * 1.25 / 2 = 240, so the window is 480 + 8 pixels high.
    const s32 half_h =
        static_cast<s32>(static_cast<double>(engine->positions.size() + 2) * POSITION_ROW_HEIGHT * POSITION_ROW_FACTOR / 2.0);

    // A first selection window is shown at once; a rebuilt one keeps its state.
    bool visible = true;
    if (team_window) {
        visible = team_window->isVisible();
        team_window->remove();
    }
    const s32 cx = graphics->center_x;
    const s32 cy = graphics->center_y;
    team_window = add_plain_window(gui, core::rect<s32>(cx - half_w, cy - half_h, cx + half_w, cy + half_h + 8),
                                   L"Toolset", visible);

    gui::IGUIFont* name_font = graphics->fonts[TEXT_SIZE_LARGE];
    for (std::size_t i = 0; i < engine->teams.size(); ++i) {
        team* t = engine->teams[i];
        // The skin is shared by the whole GUI environment, so this font also reaches elements
        // outside this window that have no override font.
        if (graphics->fonts[TEXT_SIZE_SMALL]) gui->getSkin()->setFont(graphics->fonts[TEXT_SIZE_SMALL]);
        // x and r are the column's edges inside the window: the second team spans 320 to 640, and
        // its buttons run from 328 to 624.
        const s32 x = static_cast<s32>(i) * TEAM_COLUMN_WIDTH;
        const s32 r = static_cast<s32>(i + 1) * TEAM_COLUMN_WIDTH;

        // Dark copy, light copy, then the name itself: a drop-shadow look.
        const struct {
            core::rect<s32> rect;
            video::SColor color;
            bool background;
        } labels[] = {
            {{x - 1, 17, r, 48}, video::SColor(200, 5, 5, 5), false},
            {{x + 1, 15, r, 48}, video::SColor(200, 255, 255, 255), false},
            {{x, 16, r, 48},
             t->color_stick ? video::SColor(t->color_stick->to_SColor()) : video::SColor(255, 255, 255, 255), true},
        };
        for (const auto& l : labels) {
            gui::IGUIStaticText* label = gui->addStaticText(t->name.c_str(), l.rect, false, false, team_window, -1, false);
            if (name_font) label->setOverrideFont(name_font);
            label->setOverrideColor(l.color);
            label->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_UPPERLEFT);
            if (l.background) {
                label->setDrawBackground(true);
                label->setBackgroundColor(video::SColor(150, 20, 20, 20));
            }
        }

        for (std::size_t j = 0; j < engine->positions.size(); ++j) {
            position* p = engine->positions[j];
            // The first row starts at 72, below the team name, and the others follow every 60
            // pixels. With six positions the last button ends at 420, 12 pixels above Spectate at
            // 432.
            const s32 y = static_cast<s32>(POSITION_ROW_HEIGHT * 1.5 +
                                           static_cast<double>(j) * POSITION_ROW_HEIGHT * POSITION_ROW_FACTOR);
            // Taken places show who holds them; the last such client wins.
            client* holder = nullptr;
            // Team and position alone don't take a place: a client without a skater leaves it
            // open.
            for (client* c : engine->clients)
                if (c && c->team == t && c->position == p && c->player) holder = c;
            const std::wstring text = holder ? p->abbreviation + L": " + wide_std_string(holder->name) : p->name;
            gui::IGUIButton* button = gui->addButton(core::rect<s32>(x + 8, y, r - 16, y + POSITION_ROW_HEIGHT),
                                                     team_window, GUI_BUTTON_SET_TEAM_POSITION, text.c_str());
            // These buttons all share one id, so the name tells them apart: team id 1 and position
            // id 3 give "1_3". It holds the ids, not the loop indices.
            button->setName((std::to_string(t->id) + "_" + std::to_string(p->id)).c_str());
            // A disabled button sends no click, so a place shown as held can't be picked from this
            // window.
            if (holder) button->setEnabled(false);
        }
    }
    // Without teams the window has zero width and the button's right edge, at -8, would lie left
    // of its left edge at 8.
    if (!engine->teams.empty()) {
        gui::IGUIButton* spectate_button =
            gui->addButton(core::rect<s32>(8, 2 * half_h - 48, 2 * half_w - 8, 2 * half_h), team_window,
                           GUI_BUTTON_SPECTATE, L"Spectate");
        spectate_button->setName("Spectate");
    }
}

// Only shows a window that create_team_gui has already built. The pointer is needed for the
// buttons, and perform_camera hides it for spectators while no window is open.
void match_view::show_selection_screen()
{
    graphics_instance* graphics = window_graphics(game);
    if (!graphics) return;
    if (team_window) team_window->setVisible(true);
    graphics->device->getCursorControl()->setVisible(true);
}

// Does nothing while mod_problem is empty. Otherwise the message takes the place of the selection
// window, and a repeated call replaces the earlier message.
void match_view::show_mod_problem()
{
    graphics_instance* graphics = window_graphics(game);
    if (!graphics || engine->mod_problem.empty()) return;
    if (team_window) team_window->setVisible(false);
    if (problem_window) problem_window->remove();
    const s32 cx = graphics->center_x;
    const s32 cy = graphics->center_y;
    // Normally 600 pixels wide, but on a narrow screen 8 pixels stay free at the left: a centre at
    // 200 gives a half width of 192 and a window from 8 to 392.
    const s32 half_w = std::min<s32>(300, cx - 8);
    problem_window = add_plain_window(graphics->gui, core::rect<s32>(cx - half_w, cy - 100, cx + half_w, cy + 100),
                                      L"Mod", true);
    // Word wrap is on, so a long message breaks into lines inside the area that ends at 140, above
    // the button at 152.
    gui::IGUIStaticText* text = graphics->gui->addStaticText(wide_std_string(engine->mod_problem).c_str(),
                                                             core::rect<s32>(12, 12, 2 * half_w - 12, 140), false,
                                                             true, problem_window, -1);
    if (graphics->fonts[TEXT_SIZE_SMALL]) text->setOverrideFont(graphics->fonts[TEXT_SIZE_SMALL]);
    // The in-match menu's Exit: the match ends and the main menu returns.
    gui::IGUIButton* back = graphics->gui->addButton(core::rect<s32>(12, 152, 2 * half_w - 12, 188), problem_window,
                                                     GUI_BUTTON_GAME_EXIT, L"Main Menu");
    back->setName("Main Menu");
    graphics->device->getCursorControl()->setVisible(true);
}
