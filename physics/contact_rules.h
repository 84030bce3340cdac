#pragma once
// Which contact surface a pair of geometries gets. A fixed set of rules keyed
// by the two collision groups gives puck, stick, skater and boards their feel;
// only pairs that no rule covers mix their two materials.

#include <ode/ode.h>

class physics_material;

enum contact_rule {
    CONTACT_RULE_MATERIAL = 0,                 // mix of the two materials
    CONTACT_RULE_STICK_PUCK = 1,
    CONTACT_RULE_PUCK_GROUND = 2,
    CONTACT_RULE_PUCK_NET = 3,
    CONTACT_RULE_PUCK_BOARDS = 4,
    CONTACT_RULE_SKATER_BOARDS = 5,
    CONTACT_RULE_STICK_BOARDS = 6,
    CONTACT_RULE_BOUNDARY = 7,                 // skater, stick or puck (first) on a boundary wall (second)
    CONTACT_RULE_VOLUME = 8,                   // goal volume or trigger against anything
    CONTACT_RULE_STICK_STICK = 9,
    CONTACT_RULE_SKATER_CUSTOM_GROUND = 10,    // skater (first) on script-made ground (second)
};

// Rule for a pair whose first geometry is in `first_group` and second in
// `second_group` (CollisionGroup values). Some rules hold for one order only.
contact_rule choose_contact_rule(int first_group, int second_group);

// Surface of a contact under `rule`. `first_softness` is the first object's
// contact_softness; the materials are read only by the material rule. Values
// that the mode does not use are left 0.
dSurfaceParameters contact_surface(contact_rule rule, float first_softness, const physics_material& first,
                                   const physics_material& second);
