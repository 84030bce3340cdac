// The global function, and the global properties that reach the
// application's current layers and match.

#include "app/game_instance.h"
#include "scripting/script_interface.h"
#include "scripting/scripting_instance.h"

using namespace AngelScript;

int register_global_functions(asIScriptEngine* engine)
{
    return registration_failed(engine->RegisterGlobalFunction(
        "void print(string &in)", asFUNCTION(scripting_instance::print), asCALL_CDECL));
}

int register_global_properties(asIScriptEngine* engine, scripting_instance* host)
{
    // Addresses of the pointer fields, not their values: a script always
    // reaches the engine and layers that exist at the moment of access.
    game_instance* owner = host ? host->game : nullptr;
    int failures = 0;
    if (owner) {
        failures += registration_failed(engine->RegisterGlobalProperty("physics_instance @_physics", &owner->physics));
        failures += registration_failed(engine->RegisterGlobalProperty("engine_instance @_engine", &owner->engine));
        failures += registration_failed(engine->RegisterGlobalProperty("graphics_instance @_graphics", &owner->graphics));
    } else {
        failures += 3;
    }
    if (host)
        failures += registration_failed(engine->RegisterGlobalProperty("game_instance @_game", &host->game));
    else
        failures += 1;
    return failures;
}
