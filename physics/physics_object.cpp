#include "physics/physics_object.h"

#include <algorithm>

#include "app/game_instance.h"
#include "physics/physics_collision.h"
#include "physics/physics_instance.h"

namespace {

constexpr float DEGREES_PER_RADIAN = 57.2957763671875f;

}  // namespace

void physics_object::set_space(dSpaceID space)
{
    // A geometry lives in exactly one space; without a target it stays put.
    if (!geom || !space) return;
    dSpaceID current = dGeomGetSpace(geom);
    if (current == space) return;
    if (current) dSpaceRemove(current, geom);
    dSpaceAdd(space, geom);
}

void physics_object::set_material(physics_material* new_material)
{
    // The collision callback reads the material of every object it meets.
    if (new_material) material = new_material;
}

void physics_object::set_position(float x, float y, float z)
{
    // Planes are not placeable; ODE aborts on positioning them.
    if (geom && dGeomGetClass(geom) != dPlaneClass) dGeomSetPosition(geom, x, y, z);
    if (visual && hooks()) hooks()->place_visual(visual, x, y, z);
}

void physics_object::set_rotation(float x, float y, float z)
{
    if (geom && dGeomGetClass(geom) != dPlaneClass) {
        dMatrix3 r;
        dRFromEulerAngles(r, x, y, z);
        dGeomSetRotation(geom, r);
    }
    if (visual && hooks())
        hooks()->turn_visual(visual, x * DEGREES_PER_RADIAN, -y * DEGREES_PER_RADIAN, z * DEGREES_PER_RADIAN);
}

void physics_object::set_color(int r, int g, int b, int a)
{
    if (visual && hooks()) hooks()->tint_visual(visual, r, g, b, a);
}

void physics_object::clear_collisions()
{
    for (physics_collision* record : collisions_first) delete record;
    for (physics_collision* record : collisions_second) delete record;
    collisions_first.clear();
    collisions_second.clear();
}

namespace {

// Deletes the records of `o` whose other side is `gone`.
void forget_contacts_with(physics_object& o, const physics_object* gone)
{
    for (std::vector<physics_collision*>* records : {&o.collisions_first, &o.collisions_second}) {
        auto kept = std::remove_if(records->begin(), records->end(), [gone](physics_collision* record) {
            if (!record || record->other != gone) return false;
            delete record;
            return true;
        });
        records->erase(kept, records->end());
    }
}

}  // namespace

void physics_object::unload()
{
    physics_instance* physics = owner;
    if (physics) {
        auto& registry = physics->objects;
        auto it = std::find_if(registry.begin(), registry.end(),
                               [this](const physics_object* o) { return o && o->id == id; });
        if (it != registry.end()) {
            if (body) dBodyDestroy(body);
            if (geom) dGeomDestroy(geom);
            if (visual && hooks()) hooks()->release_visual(visual);
            body = nullptr;
            geom = nullptr;
            visual = nullptr;
            registry.erase(it);
            // The other side of each contact of the last step still names
            // this object until the next step clears the records; a skater
            // leaving play between two steps would leave them pointing at
            // freed memory.
            for (physics_object* o : registry)
                if (o) forget_contacts_with(*o, this);
        }
    }
    // Records are plain memory of this object; ODE handles of an object that
    // no registry knows may belong to a world already gone, so they are left.
    clear_collisions();
    delete this;
}

const presentation_hooks* physics_object::hooks() const
{
    // A visual is made only through these entries, and they are filled
    // together; they go away when the graphics layer stops.
    if (!owner || !owner->game || !owner->game->hooks.release_visual) return nullptr;
    return &owner->game->hooks;
}
