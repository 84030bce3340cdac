#include "app/game_instance.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_game_instance(asIScriptEngine* engine)
{
    int failures = 0;
    failures += registration_failed(engine->RegisterObjectProperty("game_instance", "int build", asOFFSET(game_instance, build)));
    failures += registration_failed(
        engine->RegisterObjectProperty("game_instance", "int network_type", asOFFSET(game_instance, network_type.value)));
    // The user's choice for single play's bots: a mod reads it, only the
    // options screen sets it.
    failures += registration_failed(
        engine->RegisterObjectProperty("game_instance", "const int bot_skill", asOFFSET(game_instance, bot_skill)));
    return failures;
}
