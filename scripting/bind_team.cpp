/*
 * Exposes a team to scripts: its id, two text properties, a spawn setter and a group of colour
 * setters. Text is read through the local wrappers, which convert from wide characters, and
 * everything else reaches the object directly by offset or method pointer. The "team", "color" and
 * "string" types must be registered before this runs, because the declarations name them.
 */
#include "roster/team.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

namespace {

std::string get_name(const team* self) { return script_string_from_wide(self->name); }
std::string get_abbreviation(const team* self) { return script_string_from_wide(self->abbreviation); }

}  // namespace

int register_team(asIScriptEngine* engine)
{
    const char* type = "team";
    int failures = 0;
    // The offset gives scripts direct access to the field, and as the declaration has no const
    // they can write it as well as read it.
    failures += registration_failed(engine->RegisterObjectProperty(type, "int id", asOFFSET(team, id)));
    // "string name" and "string abbreviation" are accessors over the wide
    // text. The setters are the set_name / set_abbreviation methods
    // themselves, marked as property setters, so assigning the property
    // stores exactly what the method stores.
    failures += registration_failed(engine->RegisterObjectMethod(type, "string get_name() const property",
                                                                 asFUNCTION(get_name), asCALL_CDECL_OBJFIRST));
    failures += registration_failed(engine->RegisterObjectMethod(type, "string get_abbreviation() const property",
                                                                 asFUNCTION(get_abbreviation), asCALL_CDECL_OBJFIRST));
    failures += registration_failed(engine->RegisterObjectMethod(type, "void set_name(string name) property",
                                                                 asMETHOD(team, set_name), asCALL_THISCALL));
    failures += registration_failed(engine->RegisterObjectMethod(type,
                                                                 "void set_abbreviation(string abbreviation) property",
                                                                 asMETHOD(team, set_abbreviation), asCALL_THISCALL));
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "void set_spawn(float _spawn_x, float _spawn_y, float _spawn_z,float _spawn_yaw)",
        asMETHOD(team, set_spawn), asCALL_THISCALL));
    // Pairs a script declaration with its method pointer in the library's generic form, so methods
    // of the same shape can share one registration loop.
    struct method_t {
        const char* declaration;
        asSFuncPtr function;
    };
    // The plain & is an in-out reference, which AngelScript accepts by default for reference types
    // such as color; the method receives the script's own object, not a copy. A further colour
    // setter needs just one more row.
    const method_t colors[] = {
        {"void set_color_stick(color &input_color)", asMETHOD(team, set_color_stick)},
        {"void set_color_shirt(color &input_color)", asMETHOD(team, set_color_shirt)},
        {"void set_color_pants(color &input_color)", asMETHOD(team, set_color_pants)},
        {"void set_color_gloves(color &input_color)", asMETHOD(team, set_color_gloves)},
        {"void set_color_hat(color &input_color)", asMETHOD(team, set_color_hat)},
        {"void set_color_net(color &input_color)", asMETHOD(team, set_color_net)},
    };
    for (const method_t& m : colors)
        failures += registration_failed(engine->RegisterObjectMethod(type, m.declaration, m.function, asCALL_THISCALL));
    // Twelve registrations are counted here, so the result runs from 0 to 12.
    return failures;
}
