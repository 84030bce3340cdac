/*
 * Lets scripts create graphics objects and set the shadow flag. The four creation methods are
 * bound to the free functions below rather than to graphics_instance itself. Each function
 * forwards its arguments to the layer and hands the result to script_reference before the script
 * sees it.
 */
#include "presentation/graphics_instance.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

namespace {

// Creations return null while the graphics layer is down (always on the
// server): the script gets an exception rather than a null reference.
graphics_object* script_create_cube(graphics_instance* self, float input_width, float input_height, float input_depth)
{
    return script_reference(self->create_cube(input_width, input_height, input_depth));
}

graphics_object* script_create_plane(graphics_instance* self, float input_width, float input_height)
{
    return script_reference(self->create_plane(input_width, input_height));
}

graphics_object* script_create_sphere(graphics_instance* self, float input_radius)
{
    return script_reference(self->create_sphere(input_radius));
}

graphics_object* script_create_cylinder(graphics_instance* self, float radius, float length)
{
    return script_reference(self->create_cylinder(radius, length));
}

}  // namespace

// graphics_object must be a registered type before this runs, since the creation methods name it
// in their return type.
int register_graphics_instance(asIScriptEngine* engine)
{
    const char* type = "graphics_instance";
    int failures = 0;
    // Bound by offset, so a script's write changes the field directly, with no native call.
    failures += registration_failed(engine->RegisterObjectProperty(type, "bool shadow_flag", asOFFSET(graphics_instance, shadow_flag)));
    // With OBJFIRST the graphics_instance arrives as self, ahead of the script's arguments, so
    // each wrapper has one parameter more than its declaration.
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "graphics_object &create_cube(float input_width, float input_height, float input_depth)",
        asFUNCTION(script_create_cube), asCALL_CDECL_OBJFIRST));
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "graphics_object &create_plane(float input_width, float input_height)", asFUNCTION(script_create_plane),
        asCALL_CDECL_OBJFIRST));
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "graphics_object &create_sphere(float input_radius)", asFUNCTION(script_create_sphere),
        asCALL_CDECL_OBJFIRST));
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "graphics_object &create_cylinder(float radius, float length)", asFUNCTION(script_create_cylinder),
        asCALL_CDECL_OBJFIRST));
    return failures;
}
