/*
 * Turns the stored fields of a game object into something drawn: either a graphics object or an
 * Irrlicht light node, chosen by the object's type. Build creates it once, and update then pushes
 * one changed aspect at a time, reading the new value from the object rather than from its
 * arguments. Callers therefore store a field first and ask for the update afterwards. All three
 * entry points check that the graphics layer is live before they touch the scene.
 */
#include "presentation/game_object_look.h"

#include <string>

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "common/presentation_hooks.h"
#include "engine/engine_instance.h"
#include "objects/game_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"

namespace {

// Also covers a layer that exists but is not initialized, whose scene manager and driver must not
// be used.
graphics_instance* live_graphics(const game_object* object)
{
    graphics_instance* graphics = object && object->game ? object->game->graphics : nullptr;
    return graphics && graphics->initialized ? graphics : nullptr;
}

// Asset lookups need a mod name even when no engine is attached; "default" is used then.
std::string mod_of(const game_object* object)
{
    return object->game && object->game->engine ? object->game->engine->mod : std::string("default");
}

// Leaves o->light null when there is no scene manager or the node cannot be made, and
// update_game_object_look then skips the light.
void build_light(game_object* o, graphics_instance* graphics)
{
    if (!graphics->scene_manager) return;
    o->light = graphics->scene_manager->addLightSceneNode(
        nullptr, irr::core::vector3df(o->position_x, o->position_y, o->position_z),
        irr::video::SColorf(1.0f, 1.0f, 1.0f, 0.1f), o->light_radius, -1);
    if (!o->light) return;
    o->light->enableCastShadow(o->cast_shadows);
    // Constant attenuation only: the light reaches the whole rink evenly
    // instead of washing out what is near it.
    o->light->getLightData().Attenuation = irr::core::vector3df(2.0f, 0.0f, 0.0f);
}

// The caller has already checked o->light. Aspects that mean nothing for a light, such as scale or
// texture, fall through to the default and change nothing.
void update_light(game_object* o, int aspect)
{
    irr::scene::ILightSceneNode* light = o->light;
    switch (aspect) {
    case GAME_OBJECT_LOOK_POSITION:
        light->setPosition(irr::core::vector3df(o->position_x, o->position_y, o->position_z));
        break;
    case GAME_OBJECT_LOOK_ROTATION:
        // The fields hold radians while Irrlicht nodes take degrees: a stored 1.5708 is set as
        // about 90.
        light->setRotation(irr::core::vector3df(static_cast<float>(rad2deg(o->rotation_x)),
                                                static_cast<float>(rad2deg(o->rotation_y)),
                                                static_cast<float>(rad2deg(o->rotation_z))));
        break;
    case GAME_OBJECT_LOOK_COLOR: {
        // The light takes the values as given (not scaled to 0..1).
        irr::video::SLight data = light->getLightData();
        // Only the diffuse colour is replaced; the copy carries the attenuation and the other
        // light settings back unchanged.
        data.DiffuseColor = irr::video::SColorf(o->color_r, o->color_g, o->color_b, o->color_a);
        light->setLightData(data);
        break;
    }
    case GAME_OBJECT_LOOK_LIGHT_RADIUS:
        light->setRadius(o->light_radius);
        break;
    case GAME_OBJECT_LOOK_LIGHT_TYPE:
        // An unlisted number leaves the light with the kind it had before.
        switch (o->light_type) {
        case 0: light->setLightType(irr::video::ELT_POINT); break;
        case 1: light->setLightType(irr::video::ELT_SPOT); break;
        case 2: light->setLightType(irr::video::ELT_DIRECTIONAL); break;
        default: break;  // stored for the listing, but no light kind to apply
        }
        break;
    case GAME_OBJECT_LOOK_LIGHT_SHADOWS:
        light->enableCastShadow(o->cast_shadows);
        break;
    default:
        break;
    }
}

// The caller has already checked the visual. Only the texture aspect uses the argument, which is
// passed on to load_texture.
void update_visual(game_object* o, int aspect, int argument)
{
    graphics_object* visual = o->_graphics_object;
    switch (aspect) {
    case GAME_OBJECT_LOOK_POSITION:
        visual->set_position(o->position_x, o->position_y, o->position_z);
        break;
    case GAME_OBJECT_LOOK_ROTATION:
        visual->set_rotation(static_cast<float>(rad2deg(o->rotation_x)), static_cast<float>(rad2deg(o->rotation_y)),
                             static_cast<float>(rad2deg(o->rotation_z)));
        break;
    case GAME_OBJECT_LOOK_SCALE:
        visual->scale(o->scale_x, o->scale_y, o->scale_z);
        break;
    case GAME_OBJECT_LOOK_SHININESS:
        visual->set_shininess(o->shininess);
        break;
    case GAME_OBJECT_LOOK_COLOR:
        // The casts cut off fractions, so a stored 127.9 is set as 127.
        visual->set_color(static_cast<int>(o->color_r), static_cast<int>(o->color_g), static_cast<int>(o->color_b),
                          static_cast<int>(o->color_a));
        break;
    case GAME_OBJECT_LOOK_TEXTURE:
        visual->load_texture(resolve_texture(mod_of(o), o->texture), argument);
        break;
    case GAME_OBJECT_LOOK_FLIP:
        visual->flip();
        break;
    case GAME_OBJECT_LOOK_SHADOWS:
        visual->add_shadows();
        break;
    // One-way: this aspect switches lighting off, and no aspect here switches it back on.
    case GAME_OBJECT_LOOK_FULLBRIGHT:
        // The object ignores the scene's lights.
        visual->set_material_flag(irr::video::EMF_LIGHTING, false);
        break;
    case GAME_OBJECT_LOOK_MATERIAL_TYPE:
        visual->set_material_type(o->material_type);
        break;
    default:
        break;
    }
}

}  // namespace

// Types not listed get neither visual nor light. The new visual is not positioned from the
// object's fields here, so its position has to come through a later update.
void build_game_object_look(game_object* o)
{
    graphics_instance* graphics = live_graphics(o);
    if (!graphics) return;
    switch (o->type) {
    case GAME_OBJECT_TYPE_MESH: {
        // An empty path means the file did not resolve, and a sphere of radius 20 stands in for
        // the mesh.
        const std::string path = resolve_asset(mod_of(o), ASSET_FOLDER_MESH, o->mesh_file);
        // A missing (or refused) mesh still shows where the object is.
        o->_graphics_object = !path.empty() ? graphics->create_mesh(path) : graphics->create_sphere(20.0f);
        if (o->_graphics_object) {
            o->_graphics_object->scale(o->scale_x, o->scale_y, o->scale_z);
            o->_graphics_object->set_shininess(0.0f);
        }
        break;
    }
    // Trigger types share the shape of their solid counterparts.
    case GAME_OBJECT_TYPE_SPHERE:
    case GAME_OBJECT_TYPE_SPHERE_TRIGGER:
        o->_graphics_object = graphics->create_sphere(o->radius);
        break;
    case GAME_OBJECT_TYPE_CYLINDER:
    case GAME_OBJECT_TYPE_CYLINDER_TRIGGER:
        o->_graphics_object = graphics->create_cylinder(o->radius, o->length);
        break;
    case GAME_OBJECT_TYPE_CUBE:
    case GAME_OBJECT_TYPE_CUBE_TRIGGER:
        o->_graphics_object = graphics->create_cube(o->width, o->height, o->depth);
        break;
    case GAME_OBJECT_TYPE_PLANE:
        o->_graphics_object = graphics->create_plane(o->width, o->height);
        break;
    // The only type that fills o->light instead of _graphics_object.
    case GAME_OBJECT_TYPE_LIGHT:
        build_light(o, graphics);
        break;
    default:
        break;
    }
}

// The two pointers are tested separately, so an object holding neither is simply ignored.
void update_game_object_look(game_object* o, int aspect, int argument)
{
    if (!live_graphics(o)) return;
    if (o->_graphics_object) update_visual(o, aspect, argument);
    if (o->light) update_light(o, aspect);
}

// Handles the light only; _graphics_object is left as it is.
void release_game_object_look(game_object* o)
{
    graphics_instance* graphics = live_graphics(o);
    // Queued rather than removed at once, so the node is not deleted while the scene may be
    // walking it. With graphics already stopped nothing is queued, since deinitialize has cleared
    // the scene and its nodes.
    if (o->light && graphics && graphics->scene_manager) graphics->scene_manager->addToDeletionQueue(o->light);
    o->light = nullptr;
}
