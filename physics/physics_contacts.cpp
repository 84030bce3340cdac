// Collision detection of one step: which spaces meet, and what a touching
// pair of geometries turns into (contact joints and records).

#include <cmath>
#include <cstdio>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "physics/contact_rules.h"
#include "physics/physics_collision.h"
#include "physics/physics_instance.h"
#include "physics/physics_material.h"
#include "physics/physics_object.h"

namespace {

bool usable_contact(const dContactGeom& g)
{
    const double n2 = g.normal[0] * g.normal[0] + g.normal[1] * g.normal[1] + g.normal[2] * g.normal[2];
    return std::isfinite(n2) && n2 > 0.5 && n2 < 1.5 && std::isfinite(g.depth) && std::isfinite(g.pos[0]) &&
           std::isfinite(g.pos[1]) && std::isfinite(g.pos[2]);
}


constexpr int MAX_CONTACTS = 3;  // contact points per geometry pair and step

// True when some geometry of the space rides on a body. A space of fixed
// scenery only (boundary walls, net frames, goal volumes, the ice) has
// nothing in it that could move into anything else in it: testing it
// against itself would only cost time, every step, on an idle server too.
bool holds_a_body(dSpaceID space)
{
    const int n = dSpaceGetNumGeoms(space);
    for (int i = 0; i < n; ++i)
        if (dGeomGetBody(dSpaceGetGeom(space, i))) return true;
    return false;
}

// Surface for an object whose material was unloaded from under it.
const physics_material& material_or_fallback(const physics_material* material)
{
    static const physics_material fallback = [] {
        physics_material m;
        m.mode = dContactBounce | dContactSoftCFM;
        return m;
    }();
    return material ? *material : fallback;
}

}  // namespace

void physics_instance::collisions_tick()
{
    if (!initialized) return;
    void* data = this;

    // Spaces whose members meet each other. Environment walls and trigger
    // volumes never need to: they are static and only wait for movers. The
    // others are tested within themselves only while something in them can
    // move; every pair between two spaces is always tested, static or not,
    // because the goal and trigger rules read those records even for an
    // object without mass.
    for (dSpaceID space : {space_default, space_players, space_player_tools, space_ground, space_boundary,
                           space_ground_stick, space_active_objects, space_generic_objects, space_nets, space_goals})
        if (holds_a_body(space)) dSpaceCollide(space, data, &nearCallback);

    const bool tools_hit_players = game && game->engine && game->engine->tool_player_collisions;
    const bool objects_hit_players = game && game->engine && game->engine->active_object_player_collisions;

    // The mover's space always comes first, which the one-sided contact rules
    // rely on. Sticks never touch the plain ground (only space_ground_stick),
    // skaters never touch space_ground_stick, and only active objects reach
    // nets and goal volumes.
    const dSpaceID pairs[][2] = {
        {space_players, space_ground},
        {space_players, space_boundary},
        {space_players, space_environment},
        {space_players, space_triggers},
        {space_player_tools, space_boundary},
        {space_player_tools, space_active_objects},
        {space_player_tools, space_ground_stick},
        {space_player_tools, space_environment},
        {space_player_tools, space_triggers},
        {tools_hit_players ? space_player_tools : nullptr, space_players},
        {space_active_objects, space_ground},
        {space_active_objects, space_boundary},
        {space_active_objects, space_environment},
        {space_active_objects, space_nets},
        {space_active_objects, space_goals},
        {space_active_objects, space_triggers},
        {objects_hit_players ? space_active_objects : nullptr, space_players},
        {space_generic_objects, space_ground},
        {space_generic_objects, space_boundary},
        {space_generic_objects, space_environment},
        {space_generic_objects, space_active_objects},
        {space_generic_objects, space_player_tools},
    };
    for (const auto& pair : pairs) {
        if (!pair[0]) continue;
        dSpaceCollide2(reinterpret_cast<dGeomID>(pair[0]), reinterpret_cast<dGeomID>(pair[1]), data,
                       &nearCallback);
    }
}

void nearCallback(void* data, dGeomID first, dGeomID second)
{
    physics_instance* physics = static_cast<physics_instance*>(data);
    physics_object* f = static_cast<physics_object*>(dGeomGetData(first));
    physics_object* s = static_cast<physics_object*>(dGeomGetData(second));
    // Every geometry of the layer carries its object; anything else is not ours.
    if (!physics || !f || !s) return;

    // Pieces of one owner (a skater's spheres, a puck's rim boxes) never meet.
    if (f->collision_group == s->collision_group && f->collision_group_id >= 0 &&
        f->collision_group_id == s->collision_group_id)
        return;

    const contact_rule rule = choose_contact_rule(f->collision_group, s->collision_group);

    // Jointed neighbours (skater links, stick and hand) overlap by design.
    dBodyID fb = dGeomGetBody(first);
    dBodyID sb = dGeomGetBody(second);
    if (fb && sb && dAreConnectedExcluding(fb, sb, dJointTypeContact)) return;
    // Two geometries on one body (a puck's rim pieces in different groups)
    // have nothing to push apart, and ODE refuses a joint from a body to itself.
    if (fb && fb == sb) return;

    dContact contacts[MAX_CONTACTS] = {};
    const dSurfaceParameters surface =
        contact_surface(rule, f->contact_softness, material_or_fallback(f->material), material_or_fallback(s->material));
    for (dContact& contact : contacts) contact.surface = surface;

    const int n = dCollide(first, second, MAX_CONTACTS, &contacts[0].geom, sizeof(dContact));
    for (int i = 0; i < n; ++i) {
        // Shapes that overlap exactly (a sphere centred on a box corner, two
        // coincident boxes) can yield a zero or non-finite normal; one such
        // joint turns every body it touches into NaN and ODE then aborts the
        // process. Such a point carries no usable direction: drop it.
        if (!usable_contact(contacts[i].geom)) continue;
        const float depth = static_cast<float>(contacts[i].geom.depth);
        physics_collision* on_first = new physics_collision();
        on_first->other = s;
        on_first->depth = depth;
        f->collisions_first.push_back(on_first);
        physics_collision* on_second = new physics_collision();
        on_second->other = f;
        on_second->depth = depth;
        s->collisions_second.push_back(on_second);

        // Between two static geometries (a puck without mass resting in a
        // goal volume) only the records matter: there is nothing to push.
        if (!fb && !sb) continue;
        dJointID joint = dJointCreateContact(physics->world, physics->contact_group, &contacts[i]);
        dJointAttach(joint, fb, sb);
    }
}
