// The mini-map: a top-down plan of the play area in the top right corner with
// a marker per skater (the user's own ringed), a dot per active object and a
// rectangle per net. Projection and sizes live in hud_layout.

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "presentation/match_view.h"
#include "objects/active_object.h"
#include "objects/net.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"
#include "presentation/hud_layout.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/team.h"
#include "skater/player.h"

using namespace irr;

namespace {

const hud_rect MARKER_SOURCE(0, 0, 64, 64);  // the circle textures are 64 x 64

// The marker texture tinted by `tint` (its alpha channel cuts the circle out)
// into a square of `half` pixels around `at`.
void draw_marker(video::IVideoDriver* driver, video::ITexture* texture, hud_point at, int half, video::SColor tint)
{
    if (!texture) return;
    const video::SColor corners[4] = {tint, tint, tint, tint};
    driver->draw2DImage(texture, hud_rect(at.X - half, at.Y - half, at.X + half, at.Y + half), MARKER_SOURCE,
                        nullptr, corners, true);
}

scene::ISceneNode* visual_node(const physics_object* part)
{
    return part && part->visual ? part->visual->node : nullptr;
}

core::vector3df absolute_position(scene::ISceneNode* node)
{
    node->updateAbsolutePosition();
    return node->getAbsolutePosition();
}

}  // namespace

void match_view::draw_map()
{
    graphics_instance* graphics = game->graphics;
    if (!graphics || !graphics->initialized || !graphics->driver) return;
    video::IVideoDriver* driver = graphics->driver;
    const map_layout map = make_map_layout(graphics->width, map_scale, engine->map_width, engine->map_height, map_mode);
    const u32 ma = static_cast<u32>(map_marker_alpha(map_opacity));

    driver->draw2DRectangle(video::SColor(static_cast<u32>(map_background_alpha(map_opacity)) & 0xFF, 255, 255, 255),
                            map.area);

    for (player* p : engine->players) {
        if (!p) continue;
        scene::ISceneNode* node = visual_node(p->body);
        const client* c = p->_client;
        const team* t = c ? c->team : nullptr;
        if (!node || !t || !t->color_stick) continue;
        const color* stick = t->color_stick;
        const core::vector3df world = absolute_position(node);
        const hud_point at = map_project(map, world.X, world.Z);
        draw_marker(driver, map_circle_texture, at, 8, video::SColor(ma, stick->r / 2, stick->g / 2, stick->b / 2));
        if (engine->local_player && engine->local_player->id == p->id)
            draw_marker(driver, map_circle_bordered_texture, at, 8, video::SColor(ma, stick->r, stick->g, stick->b));
    }

    for (active_object* o : engine->active_objects) {
        if (!o || !o->initialized) continue;
        scene::ISceneNode* node = visual_node(o->_physics_object);
        if (!node) continue;
        const core::vector3df world = absolute_position(node);
        draw_marker(driver, map_circle_texture, map_project(map, world.X, world.Z), 4, video::SColor(ma, 0, 0, 0));
    }

    for (const net* n : engine->nets) {
        if (!n || !n->team || !n->team->color_net) continue;
        const color* c = n->team->color_net;
        driver->draw2DRectangle(video::SColor(ma, c->r, c->g, c->b),
                                map_net_rect(map, n->x, n->z, n->width, n->depth));
    }
}
