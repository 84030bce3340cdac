/*
 * Lets scripts reach the collision spaces, set gravity and create materials and physics objects.
 * The spaces are pointer fields exposed as handles through a table, and set_gravity is bound to
 * the member function itself. The creation methods go through the free functions below, which call
 * the layer and pass the result to script_reference. A script can then join a created object with
 * a material or a space through physics_object's own methods.
 */
#include "physics/physics_instance.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

namespace {

// The layer returns null while not initialised or for sizes the physics
// library rejects: the script then gets an exception, not a null reference.
physics_material* script_create_material(physics_instance* self)
{
    return script_reference(self->create_material());
}

// Three coordinates, three sizes and a mass are forwarded unchanged and in this order. All are
// floats, so the compiler would not notice a swapped pair here, nor a different order in the
// declaration string.
physics_object* script_create_cube(physics_instance* self, float input_x, float input_y, float input_z,
                                   float input_width, float input_height, float input_depth, float input_mass)
{
    return script_reference(
        self->create_cube(input_x, input_y, input_z, input_width, input_height, input_depth, input_mass));
}

physics_object* script_create_sphere(physics_instance* self, float input_x, float input_y, float input_z,
                                     float input_radius, float input_mass)
{
    return script_reference(self->create_sphere(input_x, input_y, input_z, input_radius, input_mass));
}

physics_object* script_create_cylinder(physics_instance* self, float input_x, float input_y, float input_z,
                                       float radius, float length, float mass)
{
    return script_reference(self->create_cylinder(input_x, input_y, input_z, radius, length, mass));
}

// The orientation is three ints and the depth a float, unlike the all-float arguments of the other
// shapes. The declaration has to keep that, since an int and a float of the same value have
// different bits.
physics_object* script_create_plane(physics_instance* self, int orientation_x, int orientation_y, int orientation_z,
                                    float depth)
{
    return script_reference(self->create_plane(orientation_x, orientation_y, orientation_z, depth));
}

}  // namespace

// physics_space, physics_material and physics_object have to be registered types by the time this
// runs, as the declarations name them.
int register_physics_instance(asIScriptEngine* engine)
{
    const char* type = "physics_instance";
    struct property_t {
        const char* declaration;
        int offset;
    };
    // The @ marks each field as a pointer, so a script gets the space that the layer holds at the
    // moment of access.
    const property_t spaces[] = {
        {"physics_space @space_players", asOFFSET(physics_instance, space_players)},
        {"physics_space @space_player_tools", asOFFSET(physics_instance, space_player_tools)},
        {"physics_space @space_ground", asOFFSET(physics_instance, space_ground)},
        {"physics_space @space_boundary", asOFFSET(physics_instance, space_boundary)},
        {"physics_space @space_ground_stick", asOFFSET(physics_instance, space_ground_stick)},
        {"physics_space @space_environment", asOFFSET(physics_instance, space_environment)},
        {"physics_space @space_active_objects", asOFFSET(physics_instance, space_active_objects)},
        {"physics_space @space_generic_objects", asOFFSET(physics_instance, space_generic_objects)},
    };
    int failures = 0;
    for (const property_t& p : spaces)
        failures += registration_failed(engine->RegisterObjectProperty(type, p.declaration, p.offset));

    // The wrapper takes only self, which OBJFIRST supplies, so the script calls create_material
    // without arguments.
    failures += registration_failed(engine->RegisterObjectMethod(type, "physics_material &create_material()",
                                                                 asFUNCTION(script_create_material),
                                                                 asCALL_CDECL_OBJFIRST));
    // There is no returned pointer to check, so this one needs no wrapper and is called on the
    // object itself.
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "void set_gravity(float input_x, float input_y, float input_z)", asMETHOD(physics_instance, set_gravity),
        asCALL_THISCALL));
    failures += registration_failed(engine->RegisterObjectMethod(
        type,
        "physics_object &create_cube(float input_x, float input_y, float input_z, float input_width, float "
        "input_height, float input_depth, float input_mass)",
        asFUNCTION(script_create_cube), asCALL_CDECL_OBJFIRST));
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "physics_object &create_sphere(float input_x,float input_y,float input_z,float input_radius,float input_mass)",
        asFUNCTION(script_create_sphere), asCALL_CDECL_OBJFIRST));
    failures += registration_failed(engine->RegisterObjectMethod(
        type,
        "physics_object &create_cylinder(float input_x,float input_y,float input_z, float radius, float length, float "
        "mass)",
        asFUNCTION(script_create_cylinder), asCALL_CDECL_OBJFIRST));
    failures += registration_failed(engine->RegisterObjectMethod(
        type, "physics_object &create_plane(int orientation_x, int orientation_y, int orientation_z,float depth)",
        asFUNCTION(script_create_plane), asCALL_CDECL_OBJFIRST));
    return failures;
}
