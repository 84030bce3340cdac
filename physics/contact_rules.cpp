#include "physics/contact_rules.h"

#include "common/constants.h"
#include "physics/physics_material.h"

namespace {

bool pair_is(int first_group, int second_group, int a, int b)
{
    return (first_group == a && second_group == b) || (first_group == b && second_group == a);
}

}  // namespace

contact_rule choose_contact_rule(int f, int s)
{
    // Tested in order and a later match wins, so e.g. a stick against a goal
    // volume ends on the volume rule, not on a stick rule.
    contact_rule rule = CONTACT_RULE_MATERIAL;
    if (pair_is(f, s, COLLISION_GROUP_PLAYER_TOOL, COLLISION_GROUP_ACTIVE_OBJECT)) rule = CONTACT_RULE_STICK_PUCK;
    if (pair_is(f, s, COLLISION_GROUP_ACTIVE_OBJECT, COLLISION_GROUP_GROUND)) rule = CONTACT_RULE_PUCK_GROUND;
    if (pair_is(f, s, COLLISION_GROUP_ACTIVE_OBJECT, COLLISION_GROUP_NETS)) rule = CONTACT_RULE_PUCK_NET;
    if (pair_is(f, s, COLLISION_GROUP_ACTIVE_OBJECT, COLLISION_GROUP_ENVIRONMENT)) rule = CONTACT_RULE_PUCK_BOARDS;
    if (pair_is(f, s, COLLISION_GROUP_ENVIRONMENT, COLLISION_GROUP_PLAYER)) rule = CONTACT_RULE_SKATER_BOARDS;
    if (pair_is(f, s, COLLISION_GROUP_PLAYER_TOOL, COLLISION_GROUP_ENVIRONMENT)) rule = CONTACT_RULE_STICK_BOARDS;
    // The boundary rule is one-sided: the space pairs always put the mover
    // first. A wall met as the first geometry falls through to the materials.
    if ((f == COLLISION_GROUP_PLAYER || f == COLLISION_GROUP_PLAYER_TOOL || f == COLLISION_GROUP_ACTIVE_OBJECT) &&
        s == COLLISION_GROUP_BOUNDARY)
        rule = CONTACT_RULE_BOUNDARY;
    if (f == COLLISION_GROUP_GOALS || s == COLLISION_GROUP_GOALS) rule = CONTACT_RULE_VOLUME;
    if (f == COLLISION_GROUP_TRIGGER || s == COLLISION_GROUP_TRIGGER) rule = CONTACT_RULE_VOLUME;
    if (f == COLLISION_GROUP_PLAYER_TOOL && s == COLLISION_GROUP_PLAYER_TOOL) rule = CONTACT_RULE_STICK_STICK;
    if (f == COLLISION_GROUP_PLAYER && s == COLLISION_GROUP_CUSTOM_GROUND) rule = CONTACT_RULE_SKATER_CUSTOM_GROUND;
    return rule;
}

dSurfaceParameters contact_surface(contact_rule rule, float first_softness, const physics_material& first,
                                   const physics_material& second)
{
    // Rules 4, 6, 8, 9 and 10 need no friction: boards, sticks and volumes
    // should deflect, not grab, and script ground supplies its own skating
    // forces. mu stays 0 (frictionless) for them until play shows a reason.
    dSurfaceParameters surface{};
    switch (rule) {
    case CONTACT_RULE_STICK_PUCK:
        surface.mode = dContactApprox1 | dContactSoftERP;
        surface.mu = 0.45;
        surface.soft_erp = 0.29;
        break;
    case CONTACT_RULE_PUCK_GROUND:
        // Soft in proportion to the object: the puck (1.0) sinks into the ice
        // and glides, other active objects (0.02) sit stiffly on it.
        surface.mode = dContactSoftERP | dContactSoftCFM;
        surface.mu = 0.0;
        surface.soft_erp = 0.309;
        surface.soft_cfm = 0.74 * static_cast<double>(first_softness);
        break;
    case CONTACT_RULE_PUCK_NET:
        surface.mode = dContactApprox1 | dContactBounce;
        surface.mu = 0.4;
        surface.bounce = 1e-7;
        surface.bounce_vel = 1e-7;
        break;
    case CONTACT_RULE_PUCK_BOARDS:
        surface.mode = dContactSoftERP | dContactSoftCFM;
        surface.soft_erp = 0.55;
        surface.soft_cfm = 0.8 * static_cast<double>(first_softness);
        break;
    case CONTACT_RULE_SKATER_BOARDS:
        surface.mode = dContactApprox1 | dContactBounce;
        surface.mu = 0.015;
        surface.bounce = 0.01;
        surface.bounce_vel = 0.01;
        break;
    case CONTACT_RULE_STICK_BOARDS:
        surface.mode = dContactSoftERP | dContactSoftCFM;
        surface.soft_erp = 0.69;
        surface.soft_cfm = 0.22;
        break;
    case CONTACT_RULE_BOUNDARY:
        surface.mode = dContactBounce;
        surface.mu = 0.4;
        surface.bounce = 1e-6;
        surface.bounce_vel = 1e-6;
        break;
    case CONTACT_RULE_VOLUME:
        // So soft that the volume is physically almost empty, yet the contact
        // still leaves records for goal and trigger logic.
        surface.mode = dContactSoftCFM;
        surface.soft_cfm = 20000.0;
        break;
    case CONTACT_RULE_STICK_STICK:
        surface.mode = dContactSoftCFM;
        surface.soft_cfm = 0.1;
        break;
    case CONTACT_RULE_SKATER_CUSTOM_GROUND:
        surface.mode = dContactSoftERP | dContactSoftCFM;
        surface.soft_erp = 0.6;
        surface.soft_cfm = 0.0005;
        break;
    case CONTACT_RULE_MATERIAL:
        surface.mode = first.mode | second.mode;
        surface.mu = (static_cast<dReal>(first.mu) + second.mu) / 2;
        surface.mu2 = (static_cast<dReal>(first.mu2) + second.mu2) / 2;
        surface.bounce = (static_cast<dReal>(first.bounce) + second.bounce) / 2;
        surface.bounce_vel = (static_cast<dReal>(first.bounce_vel) + second.bounce_vel) / 2;
        surface.soft_cfm = (static_cast<dReal>(first.soft_cfm) + second.soft_cfm) / 2;
        surface.soft_erp = (static_cast<dReal>(first.soft_erp) + second.soft_erp) / 2;
        surface.slip1 = (static_cast<dReal>(first.slip1) + second.slip1) / 2;
        surface.slip2 = (static_cast<dReal>(first.slip2) + second.slip2) / 2;
        break;
    }
    return surface;
}
