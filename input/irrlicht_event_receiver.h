#pragma once
// The one event receiver of the game window: records keyboard and mouse state
// for polling (the local control code, the overlays) and dispatches clicks on
// the game's own GUI buttons (GUI_BUTTON_* ids) to the menus.

#include <cstdint>

#include <irrlicht/irrlicht.h>

class game_instance;

constexpr int INPUT_KEY_COUNT = 255;  // key codes 0..254 (the 3D engine's codes)
constexpr int INPUT_MOUSE_BUTTONS = 4;  // index 1 left, 2 right, 3 middle; 0 unused

class irrlicht_event_receiver : public irr::IEventReceiver {
public:
    game_instance* game = nullptr;
    int32_t mouse_x = 0;  // last pointer position, window pixels
    int32_t mouse_y = 0;
    int32_t mouse_wheel = 0;  // accumulated notches; consumers reset it to 0
    bool key_held[INPUT_KEY_COUNT] = {};
    bool key_released[INPUT_KEY_COUNT] = {};  // released, not consumed yet
    // Went down since the last simulation step ended. Events arrive once per
    // frame, and a quick tap can press and release a key between two steps:
    // the press still counts as held for the next step.
    bool key_pressed[INPUT_KEY_COUNT] = {};
    bool mouse_held[INPUT_MOUSE_BUTTONS] = {};
    bool mouse_released[INPUT_MOUSE_BUTTONS] = {};

    ~irrlicht_event_receiver() override = default;

    // Records input state and dispatches button clicks. True (consumed) only
    // for the team/position selection buttons.
    bool OnEvent(const irr::SEvent& event) override;

    // The key is down now, or went down since the last step ended.
    virtual bool key_down(int key);
    // True once per release: reports a pending release and consumes it.
    virtual bool key_up(int key);
    // Button 1 left, 2 right, 3 middle.
    virtual bool mouse_down(int button);
    // The button went up after a press; not consumed.
    virtual bool mouse_up(int button);

    // Forgets held keys and buttons (and button releases), so keys held in the
    // menu do not act in a match. Pending key releases stay.
    void flush_keys();
    // A simulation step has read its input: presses it saw end here, keys
    // still down stay held.
    void end_step();

    // Runs the handler of a clicked button's id; ids without one do nothing.
    bool dispatch_button(irr::gui::IGUIElement* button);
};
