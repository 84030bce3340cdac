/*
 * Gives scripts control of the position, colour, textures and material of a graphics_object. The
 * calls go directly to its member functions. No field or getter is bound here, so these
 * registrations let a script change the values but not read them back.
 */
#include "presentation/graphics_object.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_graphics_object(asIScriptEngine* engine)
{
    const char* type = "graphics_object";
    int failures = 0;
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "void set_position(float in_x, float in_y, float in_z)", asMETHOD(graphics_object, set_position),
        asCALL_THISCALL));
    // Colour components are ints here, while game_object's set_color takes floats.
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "void set_color(int r, int g, int b, int a)", asMETHOD(graphics_object, set_color), asCALL_THISCALL));
    // A script string passed by value reaches the native side as a reference
    // to the copy the script engine makes, which the const reference takes.
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "void load_texture(string input_texture,int input_material = -1)",
        asMETHOD(graphics_object, load_texture), asCALL_THISCALL));
    // Called with a name alone, the native method still gets both arguments, with input_material
    // equal to -1.
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "void load_custom_texture(string input_texture,int input_material = -1)",
        asMETHOD(graphics_object, load_custom_texture), asCALL_THISCALL));
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "void set_material_flag(int input_flag, bool input_bool)", asMETHOD(graphics_object, set_material_flag),
        asCALL_THISCALL));
    // A MaterialType value converts to int on the way: EMT_SPHERE_MAP arrives as 10.
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "void set_material_type(int input_flag)", asMETHOD(graphics_object, set_material_type), asCALL_THISCALL));
    return failures;
}
