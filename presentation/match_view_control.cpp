// The local user's keyboard and mouse: pointer capture, the control state of
// the own skater and the match-wide keys (menu, chat line, debug overlay, mod
// reload, mini-map orientation). Runs once per simulation step on the roles
// with a window.

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "presentation/match_view.h"
#include "input/irrlicht_event_receiver.h"
#include "network/network_messages_roster.h"
#include "objects/active_object.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"
#include "roster/client.h"
#include "skater/player.h"

using namespace irr;

namespace {

constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;

// Radians per pixel of pointer movement, before the user's sensitivity.
constexpr float STICK_YAW_PER_PIXEL = 0.0014f;
constexpr float STICK_PITCH_PER_PIXEL = 0.0024f;
constexpr float UPPER_BODY_PER_PIXEL = 0.001f;
// Stick roll per simulation step in which the wheel turned, however far.
constexpr float STICK_ROLL_STEP = 0.25f;

bool window_visible(gui::IGUIElement* window) { return window && window->isVisible(); }

// The node that shows an active object in the scene: its body's visual, or
// the mesh visual when the body has none.
scene::ISceneNode* active_object_node(const active_object* object)
{
    if (!object) return nullptr;
    if (object->_physics_object && object->_physics_object->visual && object->_physics_object->visual->node)
        return object->_physics_object->visual->node;
    if (object->_graphics_object) return object->_graphics_object->node;
    return nullptr;
}

}  // namespace

void match_view::mouse_speed()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->device) return;

    const bool capturable = engine->local_client && engine->local_client->player && graphics->device->isWindowActive() &&
                            !window_visible(menu_window);
    if (!capturable) {
        mouse_captured = false;
        mouse_delta_x = 0;
        mouse_delta_y = 0;
        return;
    }

    gui::ICursorControl* cursor = graphics->device->getCursorControl();
    if (mouse_captured) {
        const core::position2di pointer = cursor->getPosition();
        mouse_delta_x = pointer.X - graphics->width / 2;
        mouse_delta_y = pointer.Y - graphics->height / 2;
        cursor->setPosition(0.5f, 0.5f);
        cursor->setVisible(false);
        return;
    }
    // The first captured step ignores the pointer: its jump from wherever it
    // was to the centre must not swing the stick.
    mouse_delta_x = 0;
    mouse_delta_y = 0;
    mouse_captured = true;
}

void match_view::perform_local()
{
    if (!engine->local_client || !engine->local_client->player || !engine->local_player) return;
    graphics_instance* graphics = game->graphics;
    irrlicht_event_receiver* input = graphics ? graphics->event_receiver : nullptr;
    if (!input) return;
    player* skater = engine->local_player;
    const float s = game->mouse_sensitivity;
    // The pointer and the wheel move the controls in force; the keys set the
    // legs afresh. The result reaches the skater through set_input.
    skater_input next = skater->input;

    if (input->mouse_down(MOUSE_RIGHT)) {
        next.upper_body_yaw += static_cast<float>(mouse_delta_x) * UPPER_BODY_PER_PIXEL * s;
        next.upper_body_pitch += static_cast<float>(mouse_delta_y) * UPPER_BODY_PER_PIXEL * s;
    } else {
        next.upper_body_yaw = 0.0f;
        next.upper_body_pitch = 0.0f;
        next.stick_yaw += static_cast<float>(mouse_delta_x) * STICK_YAW_PER_PIXEL * s;
        next.stick_pitch += static_cast<float>(mouse_delta_y) * STICK_PITCH_PER_PIXEL * s;
        if (input->mouse_down(MOUSE_LEFT) && !window_visible(menu_window)) {
            if (!skater->target_object && !engine->active_objects.empty()) skater->target_object = engine->active_objects.front();
            scene::ISceneNode* node = active_object_node(skater->target_object);
            if (node && graphics->initialized && graphics->camera) {
                node->updateAbsolutePosition();
                graphics->camera->setTarget(node->getAbsolutePosition());
            }
        }
    }

    // Keys set the inputs afresh every step; while the chat line takes the
    // keyboard the previous step's inputs stay in force.
    if (!chat_typing) {
        next.turn = TURNING_STATE_NONE;
        next.move = MOVEMENT_STATE_NONE;
        next.action = LEG_STATE_NONE;
    }

    if (input->mouse_wheel > 0) {
        input->mouse_wheel = 0;
        next.stick_roll += STICK_ROLL_STEP;
    } else if (input->mouse_wheel < 0) {
        input->mouse_wheel = 0;
        next.stick_roll -= STICK_ROLL_STEP;
    }

    if (!chat_typing) {
        if (input->key_down(KEY_KEY_0)) {
            // The skater is gone after this: nothing to apply or send.
            engine->request_leave_team(engine->local_client);
            return;
        }
        // Later keys win: Left Control over Space, Left Shift over W and S,
        // D over A.
        if (input->key_down(KEY_SPACE)) next.action = LEG_STATE_JUMP;
        if (input->key_down(KEY_LCONTROL)) next.action = LEG_STATE_CROUCH;
        if (input->key_down(KEY_KEY_W)) next.move = MOVEMENT_STATE_FORWARD;
        if (input->key_down(KEY_KEY_S)) next.move = MOVEMENT_STATE_BACKWARD;
        if (input->key_down(KEY_LSHIFT)) next.move = MOVEMENT_STATE_STOPPED;
        if (input->key_down(KEY_KEY_A)) next.turn = TURNING_STATE_LEFT;
        if (input->key_down(KEY_KEY_D)) next.turn = TURNING_STATE_RIGHT;
    }

    skater->set_input(next);
    // A client's skater obeys the server: the changed controls go there.
    if (game->network_type.is_client() && game->sessions.send_update) game->sessions.send_update(engine);
}

void match_view::perform_keys()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->event_receiver) return;
    irrlicht_event_receiver* input = graphics->event_receiver;
    gui::ICursorControl* cursor = graphics->device ? graphics->device->getCursorControl() : nullptr;

    if (input->key_up(KEY_F10)) debug_overlay = !debug_overlay;

    if (input->key_up(KEY_F9) && game->network_type.is_local()) {
        engine->unload_mod();
        engine->load_mod();
    }

    if (input->key_up(KEY_ESCAPE)) {
        if (chat_typing) {
            chat_typing = false;
            if (chat_box) {
                chat_box->setText(L"");
                graphics->gui->setFocus(chat_box);
            }
        } else if (window_visible(menu_window)) {
            if (cursor) cursor->setPosition(0.5f, 0.5f);
            menu_window->setVisible(false);
        } else {
            if (menu_window) menu_window->setVisible(true);
            if (team_window) team_window->setVisible(false);
            if (cursor) cursor->setVisible(true);
        }
    }

    if (input->key_up(KEY_RETURN)) {
        if (chat_typing) {
            const std::wstring text = chat_box ? std::wstring(chat_box->getText()) : std::wstring();
            if (!text.empty()) engine->request_send_chat(text);
            if (chat_box) chat_box->setText(L"");
            chat_typing = false;
            graphics->gui->setFocus(nullptr);
        } else {
            if (chat_box) chat_box->setText(L"");
            chat_typing = true;
            if (chat_box) graphics->gui->setFocus(chat_box);
        }
    }

    // Polled only while the chat line is closed: an F typed into the line
    // stays pending and flips the map once when the line closes.
    if (!chat_typing && input->key_up(KEY_KEY_F)) map_mode = -map_mode;

    // The last reader of this step's keys.
    input->end_step();
}
