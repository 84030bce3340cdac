/*
 * Lets scripts reach an environment_object's id and change its colour and material. The id is a
 * field accessed in place. The setters are member functions called with the script's object as
 * this.
 */
#include "objects/environment_object.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_environment_object(asIScriptEngine* engine)
{
    const char* type = "environment_object";
    int failures = 0;
    failures += registration_failed(engine->RegisterObjectProperty(type, "int id", asOFFSET(environment_object, id)));
    failures += registration_failed(engine->RegisterObjectMethod(type, "void set_color(int r, int g, int b, int a)",
                                                                 asMETHOD(environment_object, set_color),
                                                                 asCALL_THISCALL));
    // The flag is an int to the native side, and a script can pass a MaterialFlags value, which
    // converts implicitly: EMF_LIGHTING arrives as 8.
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "void set_material_flag(int input_flag, bool input_bool)",
        asMETHOD(environment_object, set_material_flag), asCALL_THISCALL));
    failures += registration_failed(engine->RegisterObjectMethod(type, "void set_material_type(int input_flag)",
                                                                 asMETHOD(environment_object, set_material_type),
                                                                 asCALL_THISCALL));
    return failures;
}
