/*
 * Gives an active object its visible parts while graphics are running, and takes back the parts
 * made here. A puck gets a mesh and an outline, both parented to the plain visual of its physics
 * object; cubes and balls have that plain visual coloured and textured in place. A shadow plane
 * may then be added for any type. Build and release share the object's three visual pointers, so
 * whatever build stores there is what release unloads.
 */
#include "presentation/active_object_look.h"

#include <string>

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "objects/active_object.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"

namespace {

// Null for a null object, a missing game or a graphics layer not yet initialized, so callers need
// a single test.
graphics_instance* live_graphics(const active_object* object)
{
    graphics_instance* graphics = object && object->game ? object->game->graphics : nullptr;
    return graphics && graphics->initialized ? graphics : nullptr;
}

// The mod's texture, else the shared one; empty when neither exists.
std::string texture_path(const active_object* object, const char* file)
{
    const game_instance* game = object->game;
    const std::string mod = game && game->engine ? game->engine->mod : std::string("default");
    return resolve_asset(mod, ASSET_FOLDER_TEXTURES, file);
}

// A textured, unlit primitive: the body's plain visual dressed.
void dress_primitive(active_object* object)
{
    // A type other than cube or sphere selects no texture, and its plain visual is then left as it
    // was.
    const char* texture = object->type == ACTIVE_OBJECT_TYPE_CUBE     ? "active_cube.png"
                          : object->type == ACTIVE_OBJECT_TYPE_SPHERE ? "active_ball.png"
                                                                      : nullptr;
    graphics_object* visual = object->_physics_object ? object->_physics_object->visual : nullptr;
    if (!visual || !texture) return;
    visual->set_color(255, 255, 255, 255);
    visual->set_material_flag(irr::video::EMF_LIGHTING, false);
    const std::string path = texture_path(object, texture);
    if (!path.empty()) visual->load_texture(path);
}

// The puck's mesh and a shadow-casting outline, both riding on the box.
void dress_puck(active_object* object, graphics_instance* graphics)
{
    graphics_object* box_visual = object->_physics_object ? object->_physics_object->visual : nullptr;
    const float radius = object->radius;
    const float thick = static_cast<float>(object->length);
    object->_graphics_object = graphics->create_mesh("data/mesh/puck.b3d");
    if (graphics_object* mesh = object->_graphics_object) {
        // With a thickness of 10 the vertical scale is 184.5 and the offset below is -5.49,
        // slightly more than half the thickness downward.
        mesh->scale(radius * 14.0f, thick * 18.45f, radius * 14.0f);
        mesh->set_position(0.0f, -(thick / 2.0f) * 1.098f, 0.0f);
        const std::string path = texture_path(object, "puck.png");
        if (!path.empty()) mesh->load_texture(path);
        mesh->set_material_flag(irr::video::EMF_LIGHTING, false);
        mesh->set_material_type(irr::video::EMT_REFLECTION_2_LAYER);
        mesh->set_parent(box_visual);
    }
    // Raised for this one creation only, and lowered again even when the cylinder comes back null.
    graphics->shadow_flag = true;
    object->outline_visual = graphics->create_cylinder(radius * 1.21f, thick * 1.1f);
    if (graphics_object* outline = object->outline_visual) {
        outline->set_parent(box_visual);
        outline->set_color(0, 0, 0, 0);
    }
    graphics->shadow_flag = false;
}

}  // namespace

void build_active_object_look(active_object* object)
{
    graphics_instance* graphics = live_graphics(object);
    if (!graphics) return;
    if (object->type == ACTIVE_OBJECT_TYPE_PUCK)
        dress_puck(object, graphics);
    else
        dress_primitive(object);

    const engine_instance* engine = object->game->engine;
    if (!object->game->graphics_enabled || !engine || !engine->textured_active_object_shadows) return;
    // Building again replaces the plane, so the earlier one is unloaded before its pointer is
    // overwritten.
    if (object->shadow_visual) object->shadow_visual->unload();
    object->shadow_visual = graphics->create_plane(20.0f, 20.0f);
    if (graphics_object* shadow = object->shadow_visual) {
        shadow->load_custom_texture("active_object_shadow.png");
        shadow->set_position(0.0f, 0.1f, 0.0f);
        shadow->set_material_type(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        shadow->set_material_flag(irr::video::EMF_LIGHTING, false);
    }
}

void release_active_object_look(active_object* object)
{
    // The plain visual is not in this list because physics_object::unload releases it. Each
    // pointer is cleared, so a second call does nothing.
    for (graphics_object** visual : {&object->_graphics_object, &object->outline_visual, &object->shadow_visual}) {
        if (*visual) (*visual)->unload();
        *visual = nullptr;
    }
}
