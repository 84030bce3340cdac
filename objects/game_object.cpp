/*
 * Turns the stored description of a scripted object into live parts and keeps the two in step.
 * Initialization lets the graphics layer build the look, creates a matching physics shape, hangs
 * the visual on it and then replays stored settings. The setters for pose and appearance write
 * their fields first and then name the changed aspect to a graphics hook, which receives the
 * object itself; position and rotation also go to the physics object. Without a window the hooks
 * are skipped, while the fields and the physics still work.
 */
#include "objects/game_object.h"

#include <cstdio>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"

namespace {

// The graphics layer's entries, or null on the roles without a window.
const presentation_hooks* look_hooks(const game_instance* app)
{
    // One entry stands for the whole table: the build and release entries are called without a
    // test of their own, so a graphics layer that sets this one must set those two as well.
    return app && app->hooks.update_game_object_look ? &app->hooks : nullptr;
}

}  // namespace

// Only the aspect and one integer travel with the object, so a caller has to store the new value
// before calling.
void game_object::update_look(int aspect, int argument)
{
    if (const presentation_hooks* hooks = look_hooks(game)) hooks->update_game_object_look(this, aspect, argument);
}

void game_object::initialize()
{
    if (initialized) return;
    physics_instance* physics = game ? game->physics : nullptr;

    // The visual or the light first, where there is a window.
    if (const presentation_hooks* hooks = look_hooks(game)) hooks->build_game_object_look(this);

    // The physics layer's own plain visual is not wanted: the object's
    // visual rides on the physics object, so the step moves it.
    auto attach = [&](physics_object* made) {
        // Relies on the look having been built first. With no visual, the physics object stays as
        // it was created.
        if (made && _graphics_object) made->visual = _graphics_object;
        return made;
    };
    // make_visuals belongs to the shared physics layer, so it is off just for the create call and
    // on again before anything else makes a shape.
    auto make_box = [&](float w, float h, float d, float m) {
        if (!physics) return static_cast<physics_object*>(nullptr);
        physics->make_visuals = false;
        physics_object* made = physics->create_cube(position_x, position_y, position_z, w, h, d, m);
        physics->make_visuals = true;
        return attach(made);
    };
    auto make_sphere = [&](float r, float m) {
        if (!physics) return static_cast<physics_object*>(nullptr);
        physics->make_visuals = false;
        physics_object* made = physics->create_sphere(position_x, position_y, position_z, r, m);
        physics->make_visuals = true;
        return attach(made);
    };
    auto make_cylinder = [&](float r, float l, float m) {
        if (!physics) return static_cast<physics_object*>(nullptr);
        physics->make_visuals = false;
        physics_object* made = physics->create_cylinder(position_x, position_y, position_z, r, l, m);
        physics->make_visuals = true;
        return attach(made);
    };
    auto make_trigger = [&](physics_object* made) {
        if (!made || !physics) return;
        made->set_space(physics->space_triggers);
        made->collision_group = COLLISION_GROUP_TRIGGER;
        // The id is copied once, here, so it must be final before initialization.
        made->collision_group_id = id;
    };

    bool known = true;
    // Solids get a physics object only from mass 0 upward. Triggers pass their mass on unchecked,
    // because they need a geometry to be touched even at the default of -1.
    switch (type) {
    case GAME_OBJECT_TYPE_MESH:
        if (mass >= 0.0f) {
            // A mesh has no size of its own here, so its box takes the scale as its size: scale 2,
            // 3, 4 gives a box of 2 by 3 by 4.
            _physics_object = make_box(scale_x, scale_y, scale_z, mass);
            if (physics) physics->process();
        }
        break;
    case GAME_OBJECT_TYPE_SPHERE:
        if (mass >= 0.0f) _physics_object = make_sphere(radius, mass);
        break;
    case GAME_OBJECT_TYPE_CYLINDER:
        if (mass >= 0.0f) _physics_object = make_cylinder(radius, length, mass);
        break;
    case GAME_OBJECT_TYPE_CUBE:
        if (mass >= 0.0f) _physics_object = make_box(width, height, depth, mass);
        break;
    case GAME_OBJECT_TYPE_PLANE:
        // The box is 1 thick along Y, and the height field becomes its extent along Z: width 20
        // and height 30 give 20 by 1 by 30.
        if (mass >= 0.0f) _physics_object = make_box(width, 1.0f, height, mass);
        break;
    case GAME_OBJECT_TYPE_CUBE_TRIGGER:
        _physics_object = make_box(width, height, depth, mass);
        make_trigger(_physics_object);
        break;
    case GAME_OBJECT_TYPE_SPHERE_TRIGGER:
        _physics_object = make_sphere(radius, mass);
        make_trigger(_physics_object);
        break;
    case GAME_OBJECT_TYPE_CYLINDER_TRIGGER:
        _physics_object = make_cylinder(radius, length, mass);
        make_trigger(_physics_object);
        break;
    // No physics object is made, so position and rotation reach a light through the look alone.
    case GAME_OBJECT_TYPE_LIGHT:
        break;
    default:
        std::printf("UNKNOWN TYPE\n");
        known = false;
        break;
    }
    // An unknown type leaves the flag false, so a later call runs the whole method again instead
    // of returning at the top.
    if (known) initialized = true;

    // From here on stored values are applied to the parts just made. A position or rotation of all
    // zeros is skipped.
    if (position_x != 0.0f || position_y != 0.0f || position_z != 0.0f)
        set_position(position_x, position_y, position_z);
    if (rotation_x != 0.0f || rotation_y != 0.0f || rotation_z != 0.0f)
        set_rotation(rotation_x, rotation_y, rotation_z);
    // Scale defaults to 1, so this runs even for an object nobody scaled; only three zeros skip
    // it.
    if (scale_x != 0.0f || scale_y != 0.0f || scale_z != 0.0f) scale(scale_x, scale_y, scale_z);
    if (flipped) update_look(GAME_OBJECT_LOOK_FLIP);
    if (material_type != 0) set_material_type(material_type);
    // Zero is a real shininess and is applied; the default of -1 is not.
    if (shininess >= 0.0f) set_shininess(shininess);
    if (mass >= 0.0f && physics) physics->process();
}

void game_object::set_position(float in_x, float in_y, float in_z)
{
    position_x = in_x;
    position_y = in_y;
    position_z = in_z;
    update_look(GAME_OBJECT_LOOK_POSITION);
    // The fields hold the last pose requested. None of these methods copies a simulated pose back
    // into them.
    if (_physics_object) _physics_object->set_position(in_x, in_y, in_z);
}

void game_object::set_rotation(float in_x, float in_y, float in_z)
{
    rotation_x = in_x;
    rotation_y = in_y;
    rotation_z = in_z;
    update_look(GAME_OBJECT_LOOK_ROTATION);
    if (_physics_object) _physics_object->set_rotation(in_x, in_y, in_z);
}

// The physics shape keeps the size it was created with: a mesh initialized at scale 2 and later
// scaled to 4 still has a box of size 2.
void game_object::scale(float in_x, float in_y, float in_z)
{
    scale_x = in_x;
    scale_y = in_y;
    scale_z = in_z;
    update_look(GAME_OBJECT_LOOK_SCALE);
}

void game_object::set_shininess(float input_shininess)
{
    shininess = input_shininess;
    update_look(GAME_OBJECT_LOOK_SHININESS);
}

void game_object::set_color(float r, float g, float b, float a)
{
    color_r = r;
    color_g = g;
    color_b = b;
    color_a = a;
    update_look(GAME_OBJECT_LOOK_COLOR);
}

void game_object::load_texture(std::string input_texture, int input_material)
{
    texture = input_texture;
    // The material number is passed along but not stored; only the texture name stays in the
    // object.
    update_look(GAME_OBJECT_LOOK_TEXTURE, input_material);
}

// Sets a state rather than toggling it, so the flag stays true after a second call, though the
// hook is told each time.
void game_object::flip()
{
    flipped = true;
    update_look(GAME_OBJECT_LOOK_FLIP);
}

void game_object::add_shadows()
{
    shadows = true;
    update_look(GAME_OBJECT_LOOK_SHADOWS);
}

void game_object::set_fullbright()
{
    fullbright = true;
    update_look(GAME_OBJECT_LOOK_FULLBRIGHT);
}

void game_object::light_set_radius(float input_radius)
{
    light_radius = input_radius;
    update_look(GAME_OBJECT_LOOK_LIGHT_RADIUS);
}

void game_object::light_set_type(uint8_t input_type)
{
    light_type = input_type;
    update_look(GAME_OBJECT_LOOK_LIGHT_TYPE);
}

void game_object::light_cast_shadows(bool input_enabled)
{
    cast_shadows = input_enabled;
    update_look(GAME_OBJECT_LOOK_LIGHT_SHADOWS);
}

void game_object::set_material_type(int input_material_type)
{
    material_type = input_material_type;
    update_look(GAME_OBJECT_LOOK_MATERIAL_TYPE);
}

// The flag, not the text, records that a callback was set, so an empty name still counts as one.
// The two setters below work the same way.
void game_object::set_tool_trigger_callback(std::string input_callback)
{
    tool_trigger_callback = input_callback;
    has_tool_trigger = true;
}

void game_object::set_player_trigger_callback(std::string input_callback)
{
    player_trigger_callback = input_callback;
    has_player_trigger = true;
}

void game_object::set_active_object_trigger_callback(std::string input_callback)
{
    active_object_trigger_callback = input_callback;
    has_active_object_trigger = true;
}

void game_object::unload()
{
    engine_instance* engine = game ? game->engine : nullptr;
    if (engine && find_in_registry(engine->game_objects, id)) {
        // The hook gets this object, so it has to run before the delete below.
        if (const presentation_hooks* hooks = look_hooks(game)) hooks->release_game_object_look(this);
        light = nullptr;
        remove_from_registry(engine->game_objects, this);
    }
    // Runs even when the id was not registered; no caller may use the pointer after this.
    delete this;
}
