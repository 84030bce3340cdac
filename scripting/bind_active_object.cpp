/*
 * Makes the id and the two linked objects of an active_object visible to scripts as fields, and
 * returns the sum of failed registrations.
 */
#include "objects/active_object.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_active_object(asIScriptEngine* engine)
{
    const char* type = "active_object";
    int failures = 0;
    failures += registration_failed(engine->RegisterObjectProperty(type, "int id", asOFFSET(active_object, id)));
    // The @ declares a handle, so the field at this offset has to be a pointer, and a script can
    // test it for null.
    failures += registration_failed(engine->RegisterObjectProperty(type, "physics_object @_physics_object",
                                                                   asOFFSET(active_object, _physics_object)));
    failures += registration_failed(engine->RegisterObjectProperty(type, "graphics_object @_graphics_object",
                                                                   asOFFSET(active_object, _graphics_object)));
    return failures;
}
