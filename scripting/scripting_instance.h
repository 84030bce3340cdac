#pragma once
// Script host: owns the one AngelScript engine of a match, compiles the mod
// into the module "Module" and calls its entry points. Inert (every call is a
// no-op reporting a missing function) while not initialised.

#include <string>
#include <unordered_map>

#include "common/script_port.h"

class game_instance;
class player;
class active_object;

namespace AngelScript {
class asIScriptEngine;
class asIScriptContext;
class asIScriptFunction;
struct asSMessageInfo;
}  // namespace AngelScript

class scripting_instance : public script_port {
public:
    game_instance* game = nullptr;  // the script global _game reads this field
    AngelScript::asIScriptEngine* script_engine = nullptr;
    bool initialized = false;

    // Creates the engine and registers the whole script interface, and makes
    // this host the game's script port. Always true.
    bool initialize();
    // Shuts the engine down and leaves the game without a script port.
    // Always true.
    bool deinitialize();
    // Builds the module from `path`, or from the default mod when that file is
    // missing; true when the module was built (possibly empty).
    bool load_script(const char* path) override;
    // deinitialize, then initialize.
    bool restart() override;

    // Each runs the function with exactly this declaration (calls may nest).
    // False only when the function is missing. The function is looked up
    // once per loaded module and runs on a context kept for it; a nested
    // call of a function that is still running gets a context of its own.
    bool run_void_function(const std::string& declaration) override;
    bool run_void_function_int(const std::string& declaration, int value);
    bool run_void_function_string(const std::string& declaration, const std::string& value);
    bool run_void_function_player(const std::string& declaration, player& value) override;
    bool run_void_function_active_object(const std::string& declaration, active_object& value) override;

    // Compiler messages: to the console, and to the chat while a match runs.
    static void MessageCallback(const AngelScript::asSMessageInfo* msg, void* param);
    // The script's "void print(string &in)": the text as is, no line end.
    static void print(const std::string& text);
    // True when the file can be opened for reading.
    static bool file_exists(const std::string& path);

private:
    // What a declaration was found to be in the current module (function
    // null when missing), with its own context while that exists.
    struct script_call {
        AngelScript::asIScriptFunction* function = nullptr;
        AngelScript::asIScriptContext* context = nullptr;
        bool running = false;
    };
    std::unordered_map<std::string, script_call> calls;
    // Releases the kept contexts: before the module they ran is replaced
    // and before the engine goes.
    void forget_calls();

    enum class argument_kind { none, int32, string, object };
    bool run(const char* label, const std::string& declaration, argument_kind kind, int int_value,
             void* object_value);
};
