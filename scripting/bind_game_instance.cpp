#include "app/game_instance.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_game_instance(asIScriptEngine* engine)
{
    int failures = 0;
    failures += registration_failed(engine->RegisterObjectProperty("game_instance", "int build", asOFFSET(game_instance, build)));
    failures += registration_failed(
        engine->RegisterObjectProperty("game_instance", "int network_type", asOFFSET(game_instance, network_type.value)));
    return failures;
}
