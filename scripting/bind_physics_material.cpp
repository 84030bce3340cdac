/*
 * Exposes the contact settings of a physics_material as script fields, each bound by declaration
 * and byte offset, so that a script's assignment writes the field directly without calling native
 * code.
 */
#include "physics/physics_material.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_physics_material(asIScriptEngine* engine)
{
    const char* type = "physics_material";
    struct property_t {
        const char* declaration;
        int offset;
    };
    // mode is an int among float fields. Each declared type must match its field, because
    // AngelScript reads the bytes at the offset as that type.
    const property_t properties[] = {
        {"int mode", asOFFSET(physics_material, mode)},
        {"float mu", asOFFSET(physics_material, mu)},
        {"float mu2", asOFFSET(physics_material, mu2)},
        {"float slip1", asOFFSET(physics_material, slip1)},
        {"float slip2", asOFFSET(physics_material, slip2)},
        {"float bounce", asOFFSET(physics_material, bounce)},
        {"float bounce_vel", asOFFSET(physics_material, bounce_vel)},
        {"float soft_cfm", asOFFSET(physics_material, soft_cfm)},
        {"float soft_erp", asOFFSET(physics_material, soft_erp)},
    };
    int failures = 0;
    for (const property_t& p : properties)
        failures += registration_failed(engine->RegisterObjectProperty(type, p.declaration, p.offset));
    return failures;
}
