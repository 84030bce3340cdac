/*
 * Lets scripts read and set a physics_object's id and collision group fields, and call its setters
 * for colour, space and material. The fields are accessed in place. The setters run as native
 * member functions, two of them taking another registered type by reference.
 */
#include "physics/physics_object.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_physics_object(asIScriptEngine* engine)
{
    const char* type = "physics_object";
    int failures = 0;
    failures += registration_failed(engine->RegisterObjectProperty(type, "int id", asOFFSET(physics_object, id)));
    // An int that scripts can write with no native call; CollisionGroup values convert to it
    // implicitly.
    failures += registration_failed(
        engine->RegisterObjectProperty(type, "int collision_group", asOFFSET(physics_object, collision_group)));
    failures += registration_failed(
        engine->RegisterObjectProperty(type, "int collision_group_id", asOFFSET(physics_object, collision_group_id)));
    failures += registration_failed(engine->RegisterObjectMethod(type, "void set_color(int r, int g, int b, int a)",
                                                                 asMETHOD(physics_object, set_color), asCALL_THISCALL));
    // physics_space is the physics library's space handle itself, so a script
    // reference to it is the handle the native call takes.
    failures += registration_failed(engine->RegisterObjectMethod(type, "void set_space(physics_space &input_space)",
                                                                 asMETHOD(physics_object, set_space), asCALL_THISCALL));
    // The plain & passes the address of the script's material, so physics_material must be
    // registered before this declaration is parsed.
    failures += registration_failed(engine->RegisterObjectMethod(type,
                                                                 "void set_material(physics_material &input_material)",
                                                                 asMETHOD(physics_object, set_material), asCALL_THISCALL));
    return failures;
}
