#pragma once
// A collision geometry, with a rigid body when it is dynamic, and an optional
// plain visual. Made only by physics_instance::create_*; the geometry's user
// data points back to this object so the collision callback can find it.

#include <vector>

#include <ode/ode.h>

class graphics_object;
class physics_collision;
class physics_material;
class physics_instance;
struct presentation_hooks;

class physics_object {
public:
    int id = 0;
    int type = 0;         // physics_object_type_*
    int child_group = 0;  // owner's sub-group tag (boards/glass, posts/net mesh)
    float mass = 0.0f;    // mass given at creation; 0 for static geometry
    float contact_softness = 1.0f;  // scales the soft CFM of the puck-on-ground and puck-on-boards contacts
    bool sync_visual = true;        // process() copies the geometry pose to the visual
    int collision_group = 0;        // CollisionGroup
    int collision_group_id = -1;    // owner id; same group + same id >= 0 never collide
    std::vector<physics_collision*> collisions_first;   // last step, this object was the first geometry
    std::vector<physics_collision*> collisions_second;  // last step, this object was the second geometry
    physics_instance* owner = nullptr;  // the layer whose registry lists this object
    physics_material* material = nullptr;
    graphics_object* visual = nullptr;
    dBodyID body = nullptr;  // null for static geometry
    dGeomID geom = nullptr;

    // Moves the geometry out of its current space into `space` (null: stays).
    void set_space(dSpaceID space);
    // Null leaves the current material in place.
    void set_material(physics_material* new_material);
    void set_position(float x, float y, float z);
    void set_rotation(float x, float y, float z);  // radians
    void set_color(int r, int g, int b, int a);    // 0..255, forwarded to the visual
    // Deletes the records of the last step.
    void clear_collisions();
    // Leaves the physics layer's registry and releases body, geometry, visual
    // and records when listed there; in every case frees the object.
    void unload();

private:
    // The graphics layer's entries while a visual may exist; null otherwise.
    const presentation_hooks* hooks() const;
};
