#include "roster/client.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_client(asIScriptEngine* engine)
{
    const char* type = "client";
    int failures = 0;
    // Reached through the pointer fields: a client without a team, position
    // or skater makes the access a null-pointer exception in the script.
    failures += registration_failed(engine->RegisterObjectProperty(type, "team _team", 0, asOFFSET(client, team), true));
    failures += registration_failed(
        engine->RegisterObjectProperty(type, "position _position", 0, asOFFSET(client, position), true));
    failures += registration_failed(
        engine->RegisterObjectProperty(type, "player _player", 0, asOFFSET(client, player), true));
    failures += registration_failed(engine->RegisterObjectProperty(type, "string name", asOFFSET(client, name)));
    failures += registration_failed(
        engine->RegisterObjectMethod(type, "void eliminate()", asMETHOD(client, eliminate), asCALL_THISCALL));
    failures += registration_failed(
        engine->RegisterObjectMethod(type, "void uneliminate()", asMETHOD(client, uneliminate), asCALL_THISCALL));
    return failures;
}
