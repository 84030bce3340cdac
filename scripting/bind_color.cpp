/*
 * Gives scripts a colour's id as a plain field and its four components as virtual properties. A
 * script that reads or assigns r, g, b or a runs the matching get_ or set_ function below. Those
 * functions convert between the script's int and the stored byte.
 */
#include "roster/color.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

namespace {

// The components are single bytes: each accessor reads or writes exactly its
// own byte (an assigned value keeps its low 8 bits, as create_color does).
int get_r(const color* self) { return self->r; }
int get_g(const color* self) { return self->g; }
int get_b(const color* self) { return self->b; }
int get_a(const color* self) { return self->a; }
// The mask wraps instead of clamping: 300 is stored as 44, 256 as 0 and -1 as 255.
void set_r(color* self, int value) { self->r = static_cast<uint8_t>(value & 0xFF); }
void set_g(color* self, int value) { self->g = static_cast<uint8_t>(value & 0xFF); }
void set_b(color* self, int value) { self->b = static_cast<uint8_t>(value & 0xFF); }
void set_a(color* self, int value) { self->a = static_cast<uint8_t>(value & 0xFF); }

}  // namespace

int register_color(asIScriptEngine* engine)
{
    const char* type = "color";
    struct accessor_t {
        const char* getter;
        asSFuncPtr get;
        const char* setter;
        asSFuncPtr set;
    };
    // The property keyword lets a script write c.r for get_r and set_r, and const on the getters
    // lets them run on a read-only color.
    const accessor_t components[] = {
        {"int get_r() const property", asFUNCTION(get_r), "void set_r(int r) property", asFUNCTION(set_r)},
        {"int get_g() const property", asFUNCTION(get_g), "void set_g(int g) property", asFUNCTION(set_g)},
        {"int get_b() const property", asFUNCTION(get_b), "void set_b(int b) property", asFUNCTION(set_b)},
        {"int get_a() const property", asFUNCTION(get_a), "void set_a(int a) property", asFUNCTION(set_a)},
    };
    int failures = 0;
    failures += registration_failed(engine->RegisterObjectProperty(type, "int id", asOFFSET(color, id)));
    for (const accessor_t& c : components) {
        // OBJFIRST passes the script's object as the first argument, which is the self parameter
        // of the free functions.
        failures += registration_failed(engine->RegisterObjectMethod(type, c.getter, c.get, asCALL_CDECL_OBJFIRST));
        failures += registration_failed(engine->RegisterObjectMethod(type, c.setter, c.set, asCALL_CDECL_OBJFIRST));
    }
    return failures;
}
