#include "presentation/match_view.h"

#include <limits>

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "input/irrlicht_event_receiver.h"
#include "presentation/graphics_instance.h"

namespace {

graphics_instance* live_graphics(game_instance* game)
{
    graphics_instance* graphics = game ? game->graphics : nullptr;
    return graphics && graphics->initialized ? graphics : nullptr;
}

}  // namespace

void match_view::initialize()
{
    map_scale = game->map_scale;
    map_opacity = game->map_opacity;
    graphics_instance* graphics = live_graphics(game);
    if (!graphics) return;
    if (graphics->gui) {
        chat_box = graphics->gui->addEditBox(L"", irr::core::rect<irr::s32>(10, 0, 260, 24), true, nullptr, -1);
        chat_box->setVisible(false);
    }
    if (game->graphics_enabled && graphics->driver) {
        map_player_texture = graphics->driver->getTexture("data/images/map/player.png");
        map_circle_texture = graphics->driver->getTexture("data/images/circle.png");
        map_circle_bordered_texture = graphics->driver->getTexture("data/images/circle_bordered.png");
    }
}

void match_view::deinitialize()
{
    if (menu_window) menu_window->remove();
    if (team_window) team_window->remove();
    if (problem_window) problem_window->remove();
    menu_window = nullptr;
    team_window = nullptr;
    problem_window = nullptr;

    graphics_instance* graphics = live_graphics(game);
    if (game->graphics_enabled && graphics && graphics->device) {
        graphics->device->getCursorControl()->setPosition(0.5f, 0.5f);
        graphics->device->getCursorControl()->setVisible(true);
    }
}

void match_view::begin_local_play()
{
    if (!game->graphics_enabled) return;
    graphics_instance* graphics = game->graphics;
    if (graphics && graphics->event_receiver) graphics->event_receiver->flush_keys();
    reset_spectate();
    spectate();
    show_selection_screen();
}

void match_view::own_skater_entered()
{
    if (team_window) team_window->setVisible(false);
    graphics_instance* graphics = live_graphics(game);
    if (graphics && graphics->gui) graphics->gui->setFocus(nullptr);
}

void match_view::own_skater_left()
{
    reset_spectate();
    show_selection_screen();
}

void match_view::step()
{
    if (game->graphics_enabled) {
        mouse_speed();
        perform_camera();
        perform_local();
        perform_keys();
    }
    // The own skater went (left, eliminated, or the mod reloaded): back to
    // the selection window with a visible pointer.
    if (!engine->local_player && had_local_player) {
        if (team_window) team_window->setVisible(true);
        graphics_instance* graphics = live_graphics(game);
        if (graphics && graphics->device) graphics->device->getCursorControl()->setVisible(true);
        had_local_player = false;
    }
    had_local_player = engine->local_player != nullptr;
}

void match_view::repeat_step()
{
    if (game->graphics_enabled) perform_camera();
}

bool match_view::draw_frame()
{
    graphics_instance* graphics = live_graphics(game);
    if (!graphics || !graphics->device) return true;

    const int32_t now = process_time_ms();
    if (now - graphics->last_frame_time < graphics->frame_interval) return true;

    // A window closed by the user ends the match.
    if (!graphics->device->run()) return false;

    // A client shows the server's poses, glided toward once per frame here
    // and nowhere else: each call covers a fixed share of the gap scaled for
    // one call per frame (tick rate / frame rate), so running it on every
    // pass of the main loop as well would make the distance covered between
    // two snapshots depend on how many passes fit in a frame, that is on the
    // speed of the machine.
    if (game->network_type.is_client()) engine->perform_network_tweening();

    graphics->driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    graphics->draw_scene();
    graphics->gui->drawAll();
    draw_2d();
    graphics->driver->endScene();
    graphics->last_frame_time = now;
    return true;
}

int32_t match_view::time_until_next_frame() const
{
    graphics_instance* graphics = live_graphics(game);
    if (!game->graphics_enabled || !graphics) return std::numeric_limits<int32_t>::max();
    return graphics->last_frame_time + static_cast<int32_t>(graphics->frame_interval) - process_time_ms();
}
