// The two cameras of the local user: through the own skater's eyes, or a free
// spectator camera flown with the keypad when the user has no skater. Which
// one is decided anew every simulation step.

#include <cmath>

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "presentation/match_view.h"
#include "input/irrlicht_event_receiver.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"
#include "skater/player.h"

using namespace irr;

namespace {

constexpr float PI = 3.14159265358979f;
constexpr int MOUSE_RIGHT = 2;

// Spectator speeds are world units per step: each step keeps 95 % of the
// speed and a held key adds 0.04, so a held key settles at 0.8.
constexpr float SPECTATE_DRAG = 0.95f;
constexpr float SPECTATE_ACCELERATION = 0.04f;
constexpr float SPECTATE_TURN = 0.01f;             // radians per step, keypad 1 / 3
constexpr float SPECTATE_TURN_PER_PIXEL = 0.001f;  // radians, right button held

bool window_visible(gui::IGUIElement* window) { return window && window->isVisible(); }

void accelerate(float& speed, bool held)
{
    if (!held) return;
    speed += SPECTATE_ACCELERATION;
    if (speed > 1.0f) speed = 1.0f;
    if (speed < -1.0f) speed = -1.0f;
}

scene::ISceneNode* visual_node(const physics_object* part)
{
    return part && part->visual ? part->visual->node : nullptr;
}

// Keeps the skater's own body out of its eyes. The head and the two main
// bodies are only made transparent, not hidden: a hidden node stops updating
// its children, and the camera anchor hangs below the head (and, on a
// client, the head below the upper body).
void hide_own_body(player* skater)
{
    if (skater->upper_body_mesh && skater->upper_body_mesh->node) skater->upper_body_mesh->node->setVisible(false);
    if (skater->legs_mesh && skater->legs_mesh->node) skater->legs_mesh->node->setVisible(false);
    physics_object* hidden[] = {skater->hip_sphere_1,       skater->hip_sphere_2, skater->shoulder_sphere_1,
                                skater->shoulder_sphere_2, skater->spine_1,      skater->spine_2};
    for (physics_object* part : hidden)
        if (scene::ISceneNode* node = visual_node(part)) node->setVisible(false);
    physics_object* transparent[] = {skater->head, skater->body, skater->upper_body};
    for (physics_object* part : transparent)
        if (part && part->visual) part->visual->set_color(0, 0, 0, 0);
}

}  // namespace

void match_view::perform_camera()
{
    if (!engine->local_client) return;
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->camera || !graphics->camera_target) return;
    scene::ICameraSceneNode* camera = graphics->camera;

    if (engine->local_player && engine->local_player->head_node) {
        player* skater = engine->local_player;
        scene::ISceneNode* head = visual_node(skater->head);
        if (!head) return;
        hide_own_body(skater);
        // The physics step moved the head since the last frame: bring the
        // absolute transformations up to date before reading them.
        head->updateAbsolutePosition();
        skater->head_node->updateAbsolutePosition();
        camera->setPosition(head->getAbsolutePosition());
        core::vector3df up(0.0f, 1.0f, 0.0f);
        head->getAbsoluteTransformation().rotateVect(up);
        camera->setUpVector(up);
        camera->setTarget(skater->head_node->getAbsolutePosition());
        return;
    }

    // Spectator: its keys act only while no window is open.
    if (window_visible(team_window) || window_visible(menu_window)) return;
    irrlicht_event_receiver* input = graphics->event_receiver;
    if (!input) return;
    gui::ICursorControl* cursor = graphics->device ? graphics->device->getCursorControl() : nullptr;

    if (cursor) cursor->setVisible(false);
    if (input->key_down(KEY_KEY_0)) {
        if (team_window) team_window->setVisible(true);
        if (cursor) cursor->setVisible(true);
    }

    spectate_speed_forward *= SPECTATE_DRAG;
    spectate_speed_back *= SPECTATE_DRAG;
    spectate_speed_left *= SPECTATE_DRAG;
    spectate_speed_right *= SPECTATE_DRAG;
    accelerate(spectate_speed_forward, input->key_down(KEY_NUMPAD8));
    accelerate(spectate_speed_back, input->key_down(KEY_NUMPAD2));
    accelerate(spectate_speed_left, input->key_down(KEY_NUMPAD4));
    accelerate(spectate_speed_right, input->key_down(KEY_NUMPAD6));

    const struct {
        float speed;
        float angle;
    } moves[] = {
        {spectate_speed_forward, spectate_yaw},
        {spectate_speed_back, spectate_yaw + PI},
        {spectate_speed_left, spectate_yaw - PI / 2.0f},
        {spectate_speed_right, spectate_yaw + PI / 2.0f},
    };
    for (const auto& m : moves) {
        if (m.speed <= 0.0f) continue;
        camera->setPosition(camera->getPosition() +
                            core::vector3df(std::sin(m.angle) * m.speed, 0.0f, std::cos(m.angle) * m.speed));
        perform_spectate();
    }

    if (input->key_down(KEY_NUMPAD7)) {
        camera->setPosition(camera->getPosition() + core::vector3df(0.0f, -1.0f, 0.0f));
        perform_spectate();
    }
    if (input->key_down(KEY_NUMPAD9)) {
        camera->setPosition(camera->getPosition() + core::vector3df(0.0f, 1.0f, 0.0f));
        perform_spectate();
    }
    if (input->key_down(KEY_NUMPAD1)) spectate_yaw -= SPECTATE_TURN;
    if (input->key_down(KEY_NUMPAD3)) spectate_yaw += SPECTATE_TURN;

    // The wheel flies along the look vector, two look vectors per step.
    const core::vector3df look = graphics->camera_target->getPosition() - camera->getPosition();
    if (input->mouse_wheel > 0) {
        input->mouse_wheel = 0;
        camera->setPosition(camera->getPosition() + look * 2.0f);
    } else if (input->mouse_wheel < 0) {
        input->mouse_wheel = 0;
        camera->setPosition(camera->getPosition() - look * 2.0f);
    }

    if (input->mouse_down(MOUSE_RIGHT) && !window_visible(menu_window) && cursor) {
        const core::position2di pointer = cursor->getPosition();
        mouse_delta_x = pointer.X - graphics->width / 2;
        mouse_delta_y = pointer.Y - graphics->height / 2;
        cursor->setPosition(0.5f, 0.5f);
        spectate_yaw += static_cast<float>(mouse_delta_x) * SPECTATE_TURN_PER_PIXEL;
    }

    perform_spectate();
}

void match_view::perform_spectate()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->camera || !graphics->camera_target) return;
    const core::vector3df eye = graphics->camera->getPosition();
    graphics->camera_target->setPosition(
        eye + core::vector3df(std::sin(spectate_yaw), -1.0f, std::cos(spectate_yaw)));
    graphics->camera->setTarget(graphics->camera_target->getPosition());
}

void match_view::reset_spectate()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->camera || !graphics->camera_target) return;
    graphics->camera->setPosition(core::vector3df(600.0f, 300.0f, 0.0f));
    spectate_yaw = -PI / 2.0f;
    spectate_pitch = 0.0f;
    perform_spectate();
    if (graphics->device) graphics->device->run();
}

void match_view::spectate()
{
    graphics_instance* graphics = game->graphics;
    if (team_window) team_window->setVisible(false);
    if (graphics && graphics->initialized && graphics->gui) graphics->gui->setFocus(nullptr);
    perform_spectate();
}
