/*
 * Registers the whole script interface in a fixed order, adding up the failures of each part, and
 * supplies the wide-to-narrow text conversion that the bindings use for their string properties.
 */
#include "scripting/script_interface.h"

#include <cwchar>

using namespace AngelScript;

int register_script_interface(asIScriptEngine* engine, scripting_instance* host)
{
    int failures = register_global_functions(engine);
    // All object type names come before any members, because a declaration that names an
    // unregistered type is refused.
    failures += register_types(engine);
    failures += register_game_instance(engine);
    failures += register_graphics_instance(engine);
    failures += register_graphics_object(engine);
    failures += register_game_object(engine);
    failures += register_active_object(engine);
    failures += register_environment_object(engine);
    failures += register_physics_material(engine);
    failures += register_physics_object(engine);
    failures += register_physics_instance(engine);
    failures += register_player(engine);
    failures += register_engine_instance(engine);
    failures += register_net(engine);
    failures += register_color(engine);
    failures += register_team(engine);
    failures += register_position(engine);
    failures += register_client(engine);
    failures += register_statistic(engine);
    failures += register_bot(engine);
    failures += register_global_properties(engine, host);
    failures += register_enums(engine);
    return failures;
}

std::string script_string_from_wide(const std::wstring& wide)
{
    std::string out;
    if (wide.empty()) return out;
    std::mbstate_t state{};
    const wchar_t* src = wide.c_str();
    // With a null destination this only measures, leaving out the terminator. In a UTF-8 locale
    // L"Zoé" gives 4, as é takes two bytes.
    const std::size_t len = std::wcsrtombs(nullptr, &src, 0, &state);
    if (len == static_cast<std::size_t>(-1)) {
        // Not representable in this locale: one byte per character, as
        // wide_std_string reads such text in.
        out.reserve(wide.size());
        // Keeps the low eight bits of each character, so 0xE9 becomes the single byte 0xE9.
        for (wchar_t c : wide) out.push_back(static_cast<char>(c & 0xFF));
        return out;
    }
    out.resize(len);
    // The second pass must start from the first character and a fresh conversion state to yield
    // the number of bytes just measured.
    src = wide.c_str();
    state = std::mbstate_t{};
    std::wcsrtombs(out.data(), &src, len, &state);
    return out;
}
