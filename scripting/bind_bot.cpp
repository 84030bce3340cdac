#include "scripting/script_interface.h"
#include "skater/bot.h"

using namespace AngelScript;

int register_bot(asIScriptEngine* engine)
{
    // 0 keeps the plain steering; 1 easy, 2 normal, 3 hard.
    return registration_failed(
        engine->RegisterObjectMethod("bot", "void set_skill(int level)", asMETHOD(bot, set_skill), asCALL_THISCALL));
}
