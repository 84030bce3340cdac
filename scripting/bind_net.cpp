/*
 * Binds net's set_team for scripts; the team type must already be registered, because the
 * declaration names it.
 */
#include "objects/net.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

int register_net(asIScriptEngine* engine)
{
    return registration_failed(engine->RegisterObjectMethod("net", "void set_team(team &input_team)",
                                                            asMETHOD(net, set_team), asCALL_THISCALL));
}
