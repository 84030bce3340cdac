// The script object types. All are application-owned reference types without
// reference counting: scripts receive references and handles, never create,
// copy or free these objects.

#include "scripting/script_interface.h"

using namespace AngelScript;

int register_types(asIScriptEngine* engine)
{
    static const char* const types[] = {
        "game_instance", "graphics_instance", "graphics_object", "game_object", "active_object",
        "environment_object", "physics_material", "physics_space", "physics_object", "physics_instance",
        "physics_joint", "player", "engine_instance", "net", "color",
        "team", "position", "client", "statistic", "bot",
    };
    int failures = 0;
    for (const char* type : types)
        failures += registration_failed(engine->RegisterObjectType(type, 0, asOBJ_REF | asOBJ_NOCOUNT));
    return failures;
}
