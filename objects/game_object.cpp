#include "objects/game_object.h"

#include <cstdio>

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"

namespace {

graphics_instance* live_graphics(game_instance* app)
{
    graphics_instance* graphics = app ? app->graphics : nullptr;
    return graphics && graphics->initialized ? graphics : nullptr;
}

}  // namespace

void game_object::initialize()
{
    if (initialized) return;
    graphics_instance* graphics = live_graphics(game);
    physics_instance* physics = game ? game->physics : nullptr;
    const std::string mod = (game && game->engine) ? game->engine->mod : std::string("default");

    // The physics layer's own plain visual is not wanted: the object's
    // visual rides on the physics object, so the step moves it.
    auto attach = [&](physics_object* made) {
        if (made && graphics) made->visual = _graphics_object;
        return made;
    };
    auto make_box = [&](float w, float h, float d, float m) {
        if (!physics) return static_cast<physics_object*>(nullptr);
        physics->make_visuals = false;
        physics_object* made = physics->create_cube(position_x, position_y, position_z, w, h, d, m);
        physics->make_visuals = true;
        return attach(made);
    };
    auto make_sphere = [&](float r, float m) {
        if (!physics) return static_cast<physics_object*>(nullptr);
        physics->make_visuals = false;
        physics_object* made = physics->create_sphere(position_x, position_y, position_z, r, m);
        physics->make_visuals = true;
        return attach(made);
    };
    auto make_cylinder = [&](float r, float l, float m) {
        if (!physics) return static_cast<physics_object*>(nullptr);
        physics->make_visuals = false;
        physics_object* made = physics->create_cylinder(position_x, position_y, position_z, r, l, m);
        physics->make_visuals = true;
        return attach(made);
    };
    auto make_trigger = [&](physics_object* made) {
        if (!made || !physics) return;
        made->set_space(physics->space_triggers);
        made->collision_group = COLLISION_GROUP_TRIGGER;
        made->collision_group_id = id;
    };

    bool known = true;
    switch (type) {
    case GAME_OBJECT_TYPE_MESH:
        if (graphics) {
            const std::string path = resolve_asset(mod, ASSET_FOLDER_MESH, mesh_file);
            // A missing (or refused) mesh still shows where the object is.
            _graphics_object = !path.empty() ? graphics->create_mesh(path) : graphics->create_sphere(20.0f);
            if (_graphics_object) {
                _graphics_object->scale(scale_x, scale_y, scale_z);
                _graphics_object->set_shininess(0.0f);
            }
        }
        if (mass >= 0.0f) {
            _physics_object = make_box(scale_x, scale_y, scale_z, mass);
            if (physics) physics->process();
        }
        break;
    case GAME_OBJECT_TYPE_SPHERE:
        if (graphics) _graphics_object = graphics->create_sphere(radius);
        if (mass >= 0.0f) _physics_object = make_sphere(radius, mass);
        break;
    case GAME_OBJECT_TYPE_CYLINDER:
        if (graphics) _graphics_object = graphics->create_cylinder(radius, length);
        if (mass >= 0.0f) _physics_object = make_cylinder(radius, length, mass);
        break;
    case GAME_OBJECT_TYPE_CUBE:
        if (graphics) _graphics_object = graphics->create_cube(width, height, depth);
        if (mass >= 0.0f) _physics_object = make_box(width, height, depth, mass);
        break;
    case GAME_OBJECT_TYPE_PLANE:
        if (graphics) _graphics_object = graphics->create_plane(width, height);
        if (mass >= 0.0f) _physics_object = make_box(width, 1.0f, height, mass);
        break;
    case GAME_OBJECT_TYPE_CUBE_TRIGGER:
        if (graphics) _graphics_object = graphics->create_cube(width, height, depth);
        _physics_object = make_box(width, height, depth, mass);
        make_trigger(_physics_object);
        break;
    case GAME_OBJECT_TYPE_SPHERE_TRIGGER:
        if (graphics) _graphics_object = graphics->create_sphere(radius);
        _physics_object = make_sphere(radius, mass);
        make_trigger(_physics_object);
        break;
    case GAME_OBJECT_TYPE_CYLINDER_TRIGGER:
        if (graphics) _graphics_object = graphics->create_cylinder(radius, length);
        _physics_object = make_cylinder(radius, length, mass);
        make_trigger(_physics_object);
        break;
    case GAME_OBJECT_TYPE_LIGHT:
        if (graphics && graphics->scene_manager) {
            light = graphics->scene_manager->addLightSceneNode(
                nullptr, irr::core::vector3df(position_x, position_y, position_z),
                irr::video::SColorf(1.0f, 1.0f, 1.0f, 0.1f), light_radius, -1);
            if (light) {
                light->enableCastShadow(cast_shadows);
                // Constant attenuation only: the light reaches the whole rink
                // evenly instead of washing out what is near it.
                light->getLightData().Attenuation = irr::core::vector3df(2.0f, 0.0f, 0.0f);
            }
        }
        break;
    default:
        std::printf("UNKNOWN TYPE\n");
        known = false;
        break;
    }
    if (known) initialized = true;

    if (position_x != 0.0f || position_y != 0.0f || position_z != 0.0f)
        set_position(position_x, position_y, position_z);
    if (rotation_x != 0.0f || rotation_y != 0.0f || rotation_z != 0.0f)
        set_rotation(rotation_x, rotation_y, rotation_z);
    if (scale_x != 0.0f || scale_y != 0.0f || scale_z != 0.0f) scale(scale_x, scale_y, scale_z);
    if (flipped && _graphics_object) _graphics_object->flip();
    if (material_type != 0) set_material_type(material_type);
    if (shininess >= 0.0f) set_shininess(shininess);
    if (mass >= 0.0f && physics) physics->process();
}

void game_object::set_position(float in_x, float in_y, float in_z)
{
    position_x = in_x;
    position_y = in_y;
    position_z = in_z;
    if (_graphics_object) _graphics_object->set_position(in_x, in_y, in_z);
    if (light && live_graphics(game)) light->setPosition(irr::core::vector3df(in_x, in_y, in_z));
    if (_physics_object) _physics_object->set_position(in_x, in_y, in_z);
}

void game_object::set_rotation(float in_x, float in_y, float in_z)
{
    rotation_x = in_x;
    rotation_y = in_y;
    rotation_z = in_z;
    const float dx = static_cast<float>(rad2deg(in_x));
    const float dy = static_cast<float>(rad2deg(in_y));
    const float dz = static_cast<float>(rad2deg(in_z));
    if (_graphics_object) _graphics_object->set_rotation(dx, dy, dz);
    if (light && live_graphics(game)) light->setRotation(irr::core::vector3df(dx, dy, dz));
    if (_physics_object) _physics_object->set_rotation(in_x, in_y, in_z);
}

void game_object::scale(float in_x, float in_y, float in_z)
{
    scale_x = in_x;
    scale_y = in_y;
    scale_z = in_z;
    if (_graphics_object) _graphics_object->scale(in_x, in_y, in_z);
}

void game_object::set_shininess(float input_shininess)
{
    shininess = input_shininess;
    if (_graphics_object) _graphics_object->set_shininess(input_shininess);
}

void game_object::set_color(float r, float g, float b, float a)
{
    color_r = r;
    color_g = g;
    color_b = b;
    color_a = a;
    if (_graphics_object)
        _graphics_object->set_color(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b),
                                    static_cast<int>(a));
    if (light && live_graphics(game)) {
        // The light takes the values as given (not scaled to 0..1).
        irr::video::SLight data = light->getLightData();
        data.DiffuseColor = irr::video::SColorf(r, g, b, a);
        light->setLightData(data);
    }
}

void game_object::load_texture(std::string input_texture, int input_material)
{
    texture = input_texture;
    if (!_graphics_object) return;
    const std::string mod = (game && game->engine) ? game->engine->mod : std::string("default");
    _graphics_object->load_texture(resolve_texture(mod, input_texture), input_material);
}

void game_object::flip()
{
    flipped = true;
    if (_graphics_object) _graphics_object->flip();
}

void game_object::add_shadows()
{
    shadows = true;
    if (_graphics_object) _graphics_object->add_shadows();
}

void game_object::set_fullbright()
{
    fullbright = true;
    // The object ignores the scene's lights.
    if (_graphics_object) _graphics_object->set_material_flag(irr::video::EMF_LIGHTING, false);
}

void game_object::light_set_radius(float input_radius)
{
    light_radius = input_radius;
    if (light && live_graphics(game)) light->setRadius(input_radius);
}

void game_object::light_set_type(uint8_t input_type)
{
    light_type = input_type;
    if (!light || !live_graphics(game)) return;
    switch (input_type) {
    case 0: light->setLightType(irr::video::ELT_POINT); break;
    case 1: light->setLightType(irr::video::ELT_SPOT); break;
    case 2: light->setLightType(irr::video::ELT_DIRECTIONAL); break;
    default: break;  // stored for the listing, but no light kind to apply
    }
}

void game_object::light_cast_shadows(bool input_enabled)
{
    cast_shadows = input_enabled;
    if (light && live_graphics(game)) light->enableCastShadow(input_enabled);
}

void game_object::set_material_type(int input_material_type)
{
    material_type = input_material_type;
    if (_graphics_object) _graphics_object->set_material_type(input_material_type);
}

void game_object::set_tool_trigger_callback(std::string input_callback)
{
    tool_trigger_callback = input_callback;
    has_tool_trigger = true;
}

void game_object::set_player_trigger_callback(std::string input_callback)
{
    player_trigger_callback = input_callback;
    has_player_trigger = true;
}

void game_object::set_active_object_trigger_callback(std::string input_callback)
{
    active_object_trigger_callback = input_callback;
    has_active_object_trigger = true;
}

void game_object::unload()
{
    engine_instance* engine = game ? game->engine : nullptr;
    if (engine && find_in_registry(engine->game_objects, id)) {
        graphics_instance* graphics = live_graphics(game);
        if (light && graphics && graphics->scene_manager) graphics->scene_manager->addToDeletionQueue(light);
        light = nullptr;
        remove_from_registry(engine->game_objects, this);
    }
    delete this;
}
