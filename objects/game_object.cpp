#include "objects/game_object.h"

#include "app/game_instance.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "physics/physics_object.h"
#include "presentation/graphics_object.h"

void game_object::set_position(float in_x, float in_y, float in_z)
{
    position_x = in_x;
    position_y = in_y;
    position_z = in_z;
    if (_graphics_object) _graphics_object->set_position(in_x, in_y, in_z);
    if (_physics_object) _physics_object->set_position(in_x, in_y, in_z);
}

void game_object::set_rotation(float in_x, float in_y, float in_z)
{
    rotation_x = in_x;
    rotation_y = in_y;
    rotation_z = in_z;
    if (_graphics_object)
        _graphics_object->set_rotation(static_cast<float>(rad2deg(in_x)), static_cast<float>(rad2deg(in_y)),
                                       static_cast<float>(rad2deg(in_z)));
    if (_physics_object) _physics_object->set_rotation(in_x, in_y, in_z);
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
}

void game_object::load_texture(std::string input_texture, int input_material)
{
    texture = input_texture;
    if (!_graphics_object) return;
    const std::string mod = (game && game->engine) ? game->engine->mod : std::string("default");
    std::string path = "data/mods/" + mod + "/textures/" + input_texture;
    if (!file_exists(path)) path = "data/textures/" + input_texture;
    if (!file_exists(path)) path = "data/textures/placeholder.png";
    _graphics_object->load_texture(path, input_material);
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
    // EMF_LIGHTING (8) off: the object ignores the scene's lights.
    if (_graphics_object) _graphics_object->set_material_flag(8, false);
}

void game_object::light_set_radius(float input_radius) { light_radius = input_radius; }
void game_object::light_set_type(uint8_t input_type) { light_type = input_type; }
void game_object::light_cast_shadows(bool input_enabled) { cast_shadows = input_enabled; }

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
    if (game && game->engine) remove_from_registry(game->engine->game_objects, this);
    delete this;
}
