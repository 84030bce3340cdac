#include "scripting/scripting_instance.h"

#include <angelscript.h>
#include <angelscript/scriptbuilder.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/game_instance.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

namespace {

const char* const RULE = "===============================";
const char* const MODULE_NAME = "Module";
const char* const DEFAULT_MOD_SCRIPT = "data/mods/default/mod.as";

void print_banner(const std::string& heading)
{
    std::printf("%s\n%s\n%s\n", RULE, heading.c_str(), RULE);
}

}  // namespace

bool scripting_instance::initialize()
{
    print_banner("Initializing Scripting...");
    // The library refuses any version number but its own minor release, so
    // the engine is created with the version of the library we link.
    script_engine = asCreateScriptEngine(ANGELSCRIPT_VERSION);
    if (script_engine) {
        script_engine->SetMessageCallback(asFUNCTION(MessageCallback), nullptr, asCALL_CDECL);
        RegisterStdString(script_engine);
        RegisterScriptMath(script_engine);
        // Failures surface through the message callback; a mod that uses a
        // missing declaration then fails to compile with a clear message.
        register_script_interface(script_engine, this);
    }
    if (game) game->scripts = this;
    initialized = true;
    return true;
}

bool scripting_instance::deinitialize()
{
    print_banner("De-Initializing Scripting...");
    if (script_engine) script_engine->ShutDownAndRelease();
    script_engine = nullptr;
    if (game && game->scripts == this) game->scripts = nullptr;
    initialized = false;
    return true;
}

bool scripting_instance::restart()
{
    deinitialize();
    return initialize();
}

bool scripting_instance::load_script(const char* path)
{
    std::printf("Executing Script %s...\n", path);
    if (!initialized || !script_engine) {
        std::printf("Unrecoverable error while starting a new module.\n");
        return false;
    }
    CScriptBuilder builder;
    if (builder.StartNewModule(script_engine, MODULE_NAME) < 0) {
        std::printf("Unrecoverable error while starting a new module.\n");
        return false;
    }
    int added = 0;
    if (file_exists(path)) {
        added = builder.AddSectionFromFile(path);
    } else if (file_exists(DEFAULT_MOD_SCRIPT)) {
        added = builder.AddSectionFromFile(DEFAULT_MOD_SCRIPT);
    } else {
        std::printf("Mod not found and default mod not found\n");
    }
    if (added < 0) {
        std::printf("Please correct the errors in the script and try again.\n");
        return false;
    }
    if (builder.BuildModule() < 0) {
        std::printf("Please correct the errors in the script and try again.\n");
        return false;
    }
    std::printf("Script Run Complete...\n");
    return true;
}

bool scripting_instance::run_void_function(const std::string& declaration)
{
    return run("Script Function: ", declaration, argument_kind::none, 0, nullptr);
}

bool scripting_instance::run_void_function_int(const std::string& declaration, int value)
{
    return run("Script Function (int): ", declaration, argument_kind::int32, value, nullptr);
}

bool scripting_instance::run_void_function_string(const std::string& declaration, const std::string& value)
{
    // The context only reads the argument; the copy keeps the caller's text
    // untouched whatever the script does with its reference.
    std::string copy = value;
    return run("Script Function (string): ", declaration, argument_kind::string, 0, &copy);
}

bool scripting_instance::run_void_function_player(const std::string& declaration, player& value)
{
    return run("Script Function (player): ", declaration, argument_kind::object, 0, &value);
}

bool scripting_instance::run_void_function_active_object(const std::string& declaration, active_object& value)
{
    return run("Script Function (active_object): ", declaration, argument_kind::object, 0, &value);
}

bool scripting_instance::run(const char* label, const std::string& declaration, argument_kind kind, int int_value,
                             void* object_value)
{
    asIScriptModule* module =
        script_engine ? script_engine->GetModule(MODULE_NAME, asGM_ONLY_IF_EXISTS) : nullptr;
    asIScriptFunction* function = module ? module->GetFunctionByDecl(declaration.c_str()) : nullptr;

    print_banner(label + declaration);
    if (!function) {
        std::printf("The script must have the function '%s'. Please add it and try again.\n", declaration.c_str());
        return false;
    }

    // One context per call: a script that calls back into the engine, which
    // runs another entry point, gets a context of its own for that call.
    asIScriptContext* context = script_engine->CreateContext();
    if (!context) return true;
    context->Prepare(function);
    switch (kind) {
    case argument_kind::int32:
        context->SetArgDWord(0, static_cast<asDWORD>(int_value));
        break;
    case argument_kind::string:
    case argument_kind::object:
        context->SetArgObject(0, object_value);
        break;
    case argument_kind::none:
        break;
    }
    if (context->Execute() == asEXECUTION_EXCEPTION)
        std::printf("An exception '%s' occurred. Please correct the code and try again.\n",
                    context->GetExceptionString());
    context->Release();
    return true;
}

void scripting_instance::MessageCallback(const asSMessageInfo* msg, void*)
{
    const char* label = "ERR ";
    if (msg->type == asMSGTYPE_WARNING)
        label = "WARN";
    else if (msg->type == asMSGTYPE_INFORMATION)
        label = "INFO";

    // The user pointer is not used: compiler messages concern the one
    // application object, whichever host instance compiles.
    if (::game && ::game->engine) {
        const std::string line = std::string(msg->section) + " (" + std::to_string(msg->row) + ":" +
                                 std::to_string(msg->col) + ") : " + label + " : " + msg->message;
        ::game->engine->add_to_chat_stack(wide_std_string(line));
    }
    std::printf("%s (%d, %d) : %s : %s\n", msg->section, msg->row, msg->col, label, msg->message);
}

void scripting_instance::print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

bool scripting_instance::file_exists(const std::string& path)
{
    std::ifstream stream(path);
    return stream.good();
}
