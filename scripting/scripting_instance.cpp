#include "scripting/scripting_instance.h"

#include <angelscript.h>
#include <angelscript/scriptbuilder.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>

#include <cstdio>
#include <filesystem>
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
    forget_calls();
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
    load_problem.clear();
    if (!initialized || !script_engine) {
        std::printf("Unrecoverable error while starting a new module.\n");
        load_problem = "the script host is not running";
        return false;
    }
    // The new module replaces the old one and every function found in it.
    forget_calls();
    CScriptBuilder builder;
    if (builder.StartNewModule(script_engine, MODULE_NAME) < 0) {
        std::printf("Unrecoverable error while starting a new module.\n");
        load_problem = "the script host could not start a module";
        return false;
    }
    int added = 0;
    std::string used;
    if (file_exists(path)) {
        used = path;
    } else if (file_exists(DEFAULT_MOD_SCRIPT)) {
        used = DEFAULT_MOD_SCRIPT;
    } else {
        std::printf("Mod not found and default mod not found\n");
        // Relative paths: where they were looked for says what is missing.
        std::error_code error;
        const std::string here = std::filesystem::current_path(error).string();
        load_problem = "found neither " + std::string(path) + " nor " + DEFAULT_MOD_SCRIPT + " (looked in " +
                       (here.empty() ? std::string("the working folder") : here) + ")";
    }
    if (!used.empty()) added = builder.AddSectionFromFile(used.c_str());
    if (added < 0) {
        std::printf("Please correct the errors in the script and try again.\n");
        load_problem = used + " could not be read";
        return false;
    }
    if (builder.BuildModule() < 0) {
        std::printf("Please correct the errors in the script and try again.\n");
        load_problem = used + " has errors (listed in the chat and on the console)";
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

void scripting_instance::forget_calls()
{
    for (auto& [declaration, call] : calls)
        if (call.context) call.context->Release();
    calls.clear();
}

bool scripting_instance::run(const char* label, const std::string& declaration, argument_kind kind, int int_value,
                             void* object_value)
{
    // Entry points run a few times a game, trigger callbacks once per
    // contact point of every step: the declaration is parsed only the first
    // time it is asked for in this module.
    auto found = calls.find(declaration);
    if (found == calls.end()) {
        asIScriptModule* module =
            script_engine ? script_engine->GetModule(MODULE_NAME, asGM_ONLY_IF_EXISTS) : nullptr;
        script_call call;
        call.function = module ? module->GetFunctionByDecl(declaration.c_str()) : nullptr;
        found = calls.emplace(declaration, call).first;
    }
    script_call& call = found->second;

    print_banner(label + declaration);
    if (!call.function) {
        std::printf("The script must have the function '%s'. Please add it and try again.\n", declaration.c_str());
        return false;
    }

    // A script that calls back into the engine, which runs this same
    // function again, finds its context busy: that call gets a fresh one.
    const bool nested = call.running;
    if (!nested && !call.context) call.context = script_engine->CreateContext();
    asIScriptContext* context = nested ? script_engine->CreateContext() : call.context;
    if (!context) return true;
    context->Prepare(call.function);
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
    if (!nested) call.running = true;
    if (context->Execute() == asEXECUTION_EXCEPTION)
        std::printf("An exception '%s' occurred. Please correct the code and try again.\n",
                    context->GetExceptionString());
    if (nested) {
        context->Release();
        return true;
    }
    // Back to the idle state, so nothing the call left in the context (an
    // argument, a returned object) lives on until the next call.
    context->Unprepare();
    // Still the same entry: the table's entries stay where they are when
    // the script asks for new declarations while it runs.
    call.running = false;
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
