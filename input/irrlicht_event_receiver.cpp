/*
 * Turns Irrlicht events into input state that the game polls, and button clicks into calls on the
 * game, engine or match view. OnEvent() writes the key and mouse arrays, which the query methods
 * read later. A key press is also latched until end_step(), so the step has to read the keys
 * before that call. Clicks skip the arrays: dispatch_button() looks up the button's id in a table
 * and runs its handler at once, inside the event callback.
 */
#include "input/irrlicht_event_receiver.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "presentation/graphics_instance.h"
#include "presentation/match_view.h"

using namespace irr;

namespace {

// A click handler: returns true when the event is consumed.
using button_handler = bool (*)(irrlicht_event_receiver& receiver, gui::IGUIElement* button);

// A selection-window button: enter play with the team and position named by
// the button ("<team id>_<position id>").
bool on_set_team_position(irrlicht_event_receiver& r, gui::IGUIElement* button)
{
    // Entering play may rebuild the selection window and with it this
    // button: read everything from it first.
    const std::string name = core::stringc(button->getName()).c_str();
    const int id = button->getID();
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = name.find('_', start);
        // On the last piece cut is npos, and substr() stops at the end of the text: "2_5" gives
        // "2", then "5".
        pieces.push_back(name.substr(start, cut - start));
        std::printf("%s\n", pieces.back().c_str());
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    engine_instance* engine = r.game ? r.game->engine : nullptr;
    if (engine && engine->local_client) {
        const int team_id = std::atoi(pieces[0].c_str());
        // A name with no underscore gives position 0, and atoi() also gives 0 for text that is not
        // a number.
        const int position_id = pieces.size() > 1 ? std::atoi(pieces[1].c_str()) : 0;
        engine->request_enter_gameplay(engine->local_client, team_id, position_id);
    }
    std::printf("Button clicked ID %d Name %s\n", id, name.c_str());
    return true;
}

// Returns false, like the menu handlers below, so the click is not reported as consumed.
bool on_spectate(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    if (r.game && r.game->engine && r.game->engine->view) r.game->engine->view->spectate();
    return false;
}

bool on_single_player(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    if (r.game) r.game->menu_single_player();
    return false;
}

bool on_multiplayer(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    if (r.game) r.game->menu_multiplayer();
    return false;
}

bool on_options(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    if (r.game) r.game->menu_options();
    return false;
}

bool on_exit(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    // Just raises a flag, so nothing is torn down while the click is still being delivered.
    if (r.game) r.game->menu_quit = true;
    return false;
}

bool on_options_cancel(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    if (r.game) r.game->options_cancel();
    return false;
}

bool on_options_save(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    if (r.game) r.game->options_save();
    return false;
}

bool on_game_resume(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    engine_instance* engine = r.game ? r.game->engine : nullptr;
    // The menu is hidden, not destroyed, so it can be shown again.
    if (engine && engine->view && engine->view->menu_window) engine->view->menu_window->setVisible(false);
    return false;
}

bool on_game_select_team(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    engine_instance* engine = r.game ? r.game->engine : nullptr;
    if (!engine || !engine->view) return false;
    if (engine->view->menu_window) engine->view->menu_window->setVisible(false);
    engine->view->show_selection_screen();
    return false;
}

bool on_game_exit(irrlicht_event_receiver& r, gui::IGUIElement*)
{
    if (r.game && r.game->engine) r.game->engine->quit_requested = true;
    return false;
}

// The buttons the game reacts to. GUI_BUTTON_GAME_OPTIONS, _TEAM_MANAGEMENT
// and _ADMIN are shown in the in-match menu but have no action yet.
const struct {
    int id;
    button_handler handler;
} BUTTON_HANDLERS[] = {
    {GUI_BUTTON_SPECTATE, on_spectate},
    {GUI_BUTTON_SET_TEAM_POSITION, on_set_team_position},
    {GUI_BUTTON_MAIN_MENU_SINGLE_PLAYER, on_single_player},
    {GUI_BUTTON_MAIN_MENU_MULTIPLAYER, on_multiplayer},
    {GUI_BUTTON_MAIN_MENU_OPTIONS, on_options},
    {GUI_BUTTON_MAIN_MENU_EXIT, on_exit},
    {GUI_BUTTON_OPTIONS_CANCEL, on_options_cancel},
    {GUI_BUTTON_OPTIONS_SAVE, on_options_save},
    {GUI_BUTTON_GAME_RESUME, on_game_resume},
    {GUI_BUTTON_GAME_SELECT_TEAM, on_game_select_team},
    {GUI_BUTTON_GAME_EXIT, on_game_exit},
};

bool valid_key(int key) { return key >= 0 && key < INPUT_KEY_COUNT; }
// Button 0 is refused because OnEvent() uses 0 for "no button"; real buttons start at 1.
bool valid_button(int button) { return button >= 1 && button < INPUT_MOUSE_BUTTONS; }

}  // namespace

bool irrlicht_event_receiver::OnEvent(const SEvent& event)
{
    switch (event.EventType) {
    case EET_MOUSE_INPUT_EVENT: {
        const SEvent::SMouseInput& m = event.MouseInput;
        // 1 is left, 2 right and 3 middle, used directly as array indexes; 0 means the event
        // changed no button.
        int pressed = 0;
        int released = 0;
        switch (m.Event) {
        case EMIE_LMOUSE_PRESSED_DOWN: pressed = 1; break;
        case EMIE_RMOUSE_PRESSED_DOWN: pressed = 2; break;
        case EMIE_MMOUSE_PRESSED_DOWN: pressed = 3; break;
        case EMIE_LMOUSE_LEFT_UP: released = 1; break;
        case EMIE_RMOUSE_LEFT_UP: released = 2; break;
        case EMIE_MMOUSE_LEFT_UP: released = 3; break;
        case EMIE_MOUSE_MOVED:
            mouse_x = m.X;
            mouse_y = m.Y;
            break;
        case EMIE_MOUSE_WHEEL:
            // Each event is truncated on its own: half notches never add up.
            mouse_wheel = static_cast<int32_t>(static_cast<float>(mouse_wheel) + m.Wheel);
            break;
        default: break;
        }
        if (pressed) mouse_held[pressed] = true;
        if (released) {
            // A release counts only if its press was recorded. After flush_keys() has cleared a
            // held button, letting it go does not register as a click.
            if (mouse_held[released]) mouse_released[released] = true;
            mouse_held[released] = false;
        }
        return false;
    }
    case EET_KEY_INPUT_EVENT: {
        // The X11 device reports Left Shift and Left Control as 160 and 162
        // already, like Windows; no remapping is needed.
        const int key = event.KeyInput.Key;
        if (valid_key(key)) {
            key_held[key] = event.KeyInput.PressedDown;
            // A new press also withdraws a release that key_up() has not read yet.
            key_released[key] = !event.KeyInput.PressedDown;
            // Set but never cleared here: a tap that starts and ends between two steps would
            // otherwise leave no trace in key_held.
            if (event.KeyInput.PressedDown) key_pressed[key] = true;
        }
        return false;
    }
    case EET_GUI_EVENT:
        if (event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED && event.GUIEvent.Caller)
            return dispatch_button(event.GUIEvent.Caller);
        return false;
    default:
        return false;
    }
}

// Runs the first table entry with this id; a button that is not listed does nothing and returns
// false.
bool irrlicht_event_receiver::dispatch_button(gui::IGUIElement* button)
{
    if (!button) return false;
    const int id = button->getID();
    for (const auto& entry : BUTTON_HANDLERS)
        if (entry.id == id) return entry.handler(*this, button);
    return false;
}

// True for a key held now or pressed at some point since the last end_step(), even if it is up
// again.
bool irrlicht_event_receiver::key_down(int key)
{
    return valid_key(key) && (key_held[key] || key_pressed[key]);
}

// Reading uses up the release: a second call returns false until the key is let go again.
bool irrlicht_event_receiver::key_up(int key)
{
    if (!valid_key(key)) return false;
    const bool released = key_released[key];
    key_released[key] = false;
    return released;
}

bool irrlicht_event_receiver::mouse_down(int button)
{
    return valid_button(button) && mouse_held[button];
}

// Unlike key_up(), reading leaves the flag set, so repeated calls agree until it is reset, as
// flush_keys() does.
bool irrlicht_event_receiver::mouse_up(int button)
{
    return valid_button(button) && mouse_released[button];
}

void irrlicht_event_receiver::flush_keys()
{
    for (bool& held : key_held) held = false;
    // key_down() also looks at the latched presses, so clearing key_held alone would still report
    // a recent key as down.
    end_step();
    for (int i = 0; i < INPUT_MOUSE_BUTTONS; ++i) {
        mouse_held[i] = false;
        mouse_released[i] = false;
    }
}

// Call it after the step has read its keys; any earlier and short taps would be lost. Held keys
// stay down for the next step.
void irrlicht_event_receiver::end_step()
{
    for (bool& pressed : key_pressed) pressed = false;
}
