/*
 * Makes a skater usable from scripts through two properties and four methods, three bound straight
 * to the class and one through a wrapper. The type names "player" and "client" must be registered
 * first, which register_types does.
 */
#include "roster/client.h"
#include "scripting/script_interface.h"
#include "skater/player.h"

using namespace AngelScript;

namespace {

client* script_get_client(player* self)
{
    // The script declaration promises a reference, so a null client has to raise the script
    // exception here, while the calling context is still active.
    return script_reference(self->get_client());
}

}  // namespace

int register_player(asIScriptEngine* engine)
{
    const char* type = "player";
    int failures = 0;
    failures += registration_failed(engine->RegisterObjectProperty(type, "int id", asOFFSET(player, id)));
    // Reached through the pointer field: a skater without a client makes the
    // access a null-pointer exception in the script.
    failures += registration_failed(
        engine->RegisterObjectProperty(type, "client _client", 0, asOFFSET(player, _client), true));
    failures += registration_failed(
        engine->RegisterObjectMethod(type, "void super_jump()", asMETHOD(player, super_jump), asCALL_THISCALL));
    failures += registration_failed(
        engine->RegisterObjectMethod(type, "void eliminate()", asMETHOD(player, eliminate), asCALL_THISCALL));
    failures += registration_failed(
        engine->RegisterObjectMethod(type, "void uneliminate()", asMETHOD(player, uneliminate), asCALL_THISCALL));
    // OBJFIRST passes the skater as the first argument, which lets a free function act as a
    // method.
    failures += registration_failed(engine->RegisterObjectMethod(type, "client &get_client()",
                                                                 asFUNCTION(script_get_client), asCALL_CDECL_OBJFIRST));
    return failures;
}
