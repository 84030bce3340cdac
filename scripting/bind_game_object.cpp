/*
 * Registers what scripts can do with a game_object: placement, look, light settings, trigger
 * callbacks and the handle to its physics object. The methods come from one table registered in a
 * loop, and the single field is added after it. Failures from both are added into one result.
 */
#include "objects/game_object.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_game_object(asIScriptEngine* engine)
{
    const char* type = "game_object";
    struct method_t {
        const char* declaration;
        asSFuncPtr function;
    };
    // Each string must repeat the C++ parameter types in order, as AngelScript can't compare them.
    // Colour components are floats here, unlike the ints of environment_object and
    // graphics_object. load_texture with one argument passes -1 as input_material. The trigger
    // setters receive a string, not a function reference.
    const method_t methods[] = {
        {"void set_position(float in_x, float in_y, float in_z)", asMETHOD(game_object, set_position)},
        {"void set_rotation(float in_x, float in_y, float in_z)", asMETHOD(game_object, set_rotation)},
        {"void set_shininess(float shininess)", asMETHOD(game_object, set_shininess)},
        {"void set_color(float r, float g, float b, float a)", asMETHOD(game_object, set_color)},
        {"void load_texture(string input_texture,int input_material = -1)", asMETHOD(game_object, load_texture)},
        {"void flip()", asMETHOD(game_object, flip)},
        {"void add_shadows()", asMETHOD(game_object, add_shadows)},
        {"void set_fullbright()", asMETHOD(game_object, set_fullbright)},
        {"void light_set_radius(float input_radius)", asMETHOD(game_object, light_set_radius)},
        {"void light_set_type(uint8 input_type)", asMETHOD(game_object, light_set_type)},
        {"void light_cast_shadows(bool input_enabled)", asMETHOD(game_object, light_cast_shadows)},
        {"void set_material_type(int input_material_type)", asMETHOD(game_object, set_material_type)},
        {"void set_tool_trigger_callback(string input_callback)", asMETHOD(game_object, set_tool_trigger_callback)},
        {"void set_player_trigger_callback(string input_callback)", asMETHOD(game_object, set_player_trigger_callback)},
        {"void set_active_object_trigger_callback(string input_callback)",
         asMETHOD(game_object, set_active_object_trigger_callback)},
    };
    int failures = 0;
    for (const method_t& m : methods)
        failures += registration_failed(engine->RegisterObjectMethod(type, m.declaration, m.function, asCALL_THISCALL));
    // A handle property maps onto the pointer field, so physics_object has to be a registered type
    // that allows handles.
    failures += registration_failed(engine->RegisterObjectProperty(type, "physics_object @_physics_object",
                                                                   asOFFSET(game_object, _physics_object)));
    return failures;
}
