/*
 * Exposes a position to scripts: a directly mapped id, name and abbreviation as virtual properties
 * over wide text, and a spawn setter. Reads convert through the local wrappers, while writes go
 * straight to the class's own methods. The "position" type and the "string" type must already be
 * registered with the engine.
 */
#include "roster/position.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

namespace {

// Returns a converted copy, so a script that edits the returned string changes nothing until it
// assigns the property again.
std::string get_name(const position* self) { return script_string_from_wide(self->name); }
std::string get_abbreviation(const position* self) { return script_string_from_wide(self->abbreviation); }

}  // namespace

int register_position(asIScriptEngine* engine)
{
    const char* type = "position";
    int failures = 0;
    failures += registration_failed(engine->RegisterObjectProperty(type, "int id", asOFFSET(position, id)));
    // Text accessors as for teams: the setters are the methods themselves.
    failures += registration_failed(engine->RegisterObjectMethod(type, "string get_name() const property",
                                                                 asFUNCTION(get_name), asCALL_CDECL_OBJFIRST));
    failures += registration_failed(engine->RegisterObjectMethod(type, "string get_abbreviation() const property",
                                                                 asFUNCTION(get_abbreviation), asCALL_CDECL_OBJFIRST));
    // asMETHOD casts the C++ signature away, so the compiler can't compare it with this
    // declaration; a parameter changed in one must be changed in the other too.
    failures += registration_failed(engine->RegisterObjectMethod(type, "void set_name(string name) property",
                                                                 asMETHOD(position, set_name), asCALL_THISCALL));
    failures += registration_failed(engine->RegisterObjectMethod(type,
                                                                 "void set_abbreviation(string abbreviation) property",
                                                                 asMETHOD(position, set_abbreviation), asCALL_THISCALL));
    // Without the "property" keyword this stays an ordinary call, as an assignment could not carry
    // two values.
    failures += registration_failed(engine->RegisterObjectMethod(type,
                                                                 "void set_spawn(float _spawn_distance, float _spawn_angle)",
                                                                 asMETHOD(position, set_spawn), asCALL_THISCALL));
    return failures;
}
