#pragma once
// Registration of the script interface that mods are written against. Each
// register_* function registers one part and returns how many of its
// registrations failed, so tests can insist on zero; the host itself only
// sums them (failures are also reported through the message callback).

#include <angelscript.h>

#include <string>

class scripting_instance;

// The whole interface, in the order mods rely on: the global function, the
// types, their members, the global properties, the enumerations.
int register_script_interface(AngelScript::asIScriptEngine* engine, scripting_instance* host);

int register_global_functions(AngelScript::asIScriptEngine* engine);
int register_types(AngelScript::asIScriptEngine* engine);
int register_game_instance(AngelScript::asIScriptEngine* engine);
int register_graphics_instance(AngelScript::asIScriptEngine* engine);
int register_graphics_object(AngelScript::asIScriptEngine* engine);
int register_game_object(AngelScript::asIScriptEngine* engine);
int register_active_object(AngelScript::asIScriptEngine* engine);
int register_environment_object(AngelScript::asIScriptEngine* engine);
int register_physics_material(AngelScript::asIScriptEngine* engine);
int register_physics_object(AngelScript::asIScriptEngine* engine);
int register_physics_instance(AngelScript::asIScriptEngine* engine);
int register_player(AngelScript::asIScriptEngine* engine);
int register_engine_instance(AngelScript::asIScriptEngine* engine);
int register_net(AngelScript::asIScriptEngine* engine);
int register_color(AngelScript::asIScriptEngine* engine);
int register_team(AngelScript::asIScriptEngine* engine);
int register_position(AngelScript::asIScriptEngine* engine);
int register_client(AngelScript::asIScriptEngine* engine);
int register_statistic(AngelScript::asIScriptEngine* engine);
int register_bot(AngelScript::asIScriptEngine* engine);
int register_global_properties(AngelScript::asIScriptEngine* engine, scripting_instance* host);
int register_enums(AngelScript::asIScriptEngine* engine);

// 1 for a failed registration result, 0 otherwise.
inline int registration_failed(int result)
{
    return result < 0 ? 1 : 0;
}

// A native method that would hand the script a null reference leaves it the
// script's null-pointer exception instead; the script stops at the call.
template <typename T>
T* script_reference(T* object)
{
    if (!object)
        if (AngelScript::asIScriptContext* context = AngelScript::asGetActiveContext())
            context->SetException("Null pointer access");
    return object;
}

// Record text as a script string: the inverse of wide_std_string, so that a
// name assigned by a script reads back unchanged.
std::string script_string_from_wide(const std::wstring& wide);
