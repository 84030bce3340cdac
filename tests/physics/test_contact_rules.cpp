// The choice of contact surface for a pair of collision groups, and the
// surfaces themselves. Pure functions: no world needed.

#include <gtest/gtest.h>

#include "common/constants.h"
#include "physics/contact_rules.h"
#include "physics/physics_material.h"

namespace {

// Pins two pure functions that work in sequence: choose_contact_rule turns an ordered pair of
// collision groups into a rule, and contact_surface turns that rule into ODE surface parameters.
// Each row of the first table holds the two groups in the order they are passed and the rule they
// must give. The remaining tests feed rules straight to contact_surface, covering fixed surfaces,
// scaling by the first object's softness, and the mix of two materials used when no special rule
// applies.
struct rule_case {
    int first;
    int second;
    contact_rule expected;
};

// Short aliases keep each row of the pair table on one line.
constexpr int NONE = COLLISION_GROUP_NONE;
constexpr int GROUND = COLLISION_GROUP_GROUND;
constexpr int ENV = COLLISION_GROUP_ENVIRONMENT;
constexpr int PLAYER = COLLISION_GROUP_PLAYER;
constexpr int TOOL = COLLISION_GROUP_PLAYER_TOOL;
constexpr int ACTIVE = COLLISION_GROUP_ACTIVE_OBJECT;
constexpr int NETS = COLLISION_GROUP_NETS;
constexpr int GOALS = COLLISION_GROUP_GOALS;
constexpr int BOUNDARY = COLLISION_GROUP_BOUNDARY;
constexpr int CUSTOM = COLLISION_GROUP_CUSTOM_GROUND;
constexpr int TRIGGER = COLLISION_GROUP_TRIGGER;

}  // namespace

TEST(contact_rules, rule_for_each_pair_of_groups)
{
    // Both orders are listed wherever order matters or symmetry is promised. PLAYER then CUSTOM
    // gets its own rule, for instance, while CUSTOM then PLAYER falls back to the material mix, so
    // swapping the arguments at a call can change the surface.
    const rule_case cases[] = {
        // Symmetric rules, both orders.
        {TOOL, ACTIVE, CONTACT_RULE_STICK_PUCK},
        {ACTIVE, TOOL, CONTACT_RULE_STICK_PUCK},
        {ACTIVE, GROUND, CONTACT_RULE_PUCK_GROUND},
        {GROUND, ACTIVE, CONTACT_RULE_PUCK_GROUND},
        {ACTIVE, NETS, CONTACT_RULE_PUCK_NET},
        {NETS, ACTIVE, CONTACT_RULE_PUCK_NET},
        {ACTIVE, ENV, CONTACT_RULE_PUCK_BOARDS},
        {ENV, ACTIVE, CONTACT_RULE_PUCK_BOARDS},
        {ENV, PLAYER, CONTACT_RULE_SKATER_BOARDS},
        {PLAYER, ENV, CONTACT_RULE_SKATER_BOARDS},
        {TOOL, ENV, CONTACT_RULE_STICK_BOARDS},
        {ENV, TOOL, CONTACT_RULE_STICK_BOARDS},
        // Boundary walls hold movers that come first; a wall met first mixes
        // materials instead.
        {PLAYER, BOUNDARY, CONTACT_RULE_BOUNDARY},
        {TOOL, BOUNDARY, CONTACT_RULE_BOUNDARY},
        {ACTIVE, BOUNDARY, CONTACT_RULE_BOUNDARY},
        {BOUNDARY, PLAYER, CONTACT_RULE_MATERIAL},
        {BOUNDARY, TOOL, CONTACT_RULE_MATERIAL},
        {BOUNDARY, ACTIVE, CONTACT_RULE_MATERIAL},
        {GROUND, BOUNDARY, CONTACT_RULE_MATERIAL},
        // Goal volumes and triggers win over every earlier rule, either side.
        {ACTIVE, GOALS, CONTACT_RULE_VOLUME},
        {GOALS, ACTIVE, CONTACT_RULE_VOLUME},
        {TOOL, GOALS, CONTACT_RULE_VOLUME},
        {PLAYER, TRIGGER, CONTACT_RULE_VOLUME},
        {TRIGGER, TOOL, CONTACT_RULE_VOLUME},
        {GOALS, TRIGGER, CONTACT_RULE_VOLUME},
        {TRIGGER, TRIGGER, CONTACT_RULE_VOLUME},
        {TOOL, TOOL, CONTACT_RULE_STICK_STICK},
        // Custom ground is one-sided too.
        {PLAYER, CUSTOM, CONTACT_RULE_SKATER_CUSTOM_GROUND},
        {CUSTOM, PLAYER, CONTACT_RULE_MATERIAL},
        {ACTIVE, CUSTOM, CONTACT_RULE_MATERIAL},
        // No rule: skater on ice, puck on skater, scripted objects.
        {PLAYER, GROUND, CONTACT_RULE_MATERIAL},
        {ACTIVE, PLAYER, CONTACT_RULE_MATERIAL},
        {TOOL, PLAYER, CONTACT_RULE_MATERIAL},
        {PLAYER, PLAYER, CONTACT_RULE_MATERIAL},
        {ACTIVE, ACTIVE, CONTACT_RULE_MATERIAL},
        {NONE, NONE, CONTACT_RULE_MATERIAL},
        {NONE, ACTIVE, CONTACT_RULE_MATERIAL},
        {TOOL, GROUND, CONTACT_RULE_MATERIAL},
    };
    for (const rule_case& c : cases)
        EXPECT_EQ(choose_contact_rule(c.first, c.second), c.expected) << "groups " << c.first << ", " << c.second;
}

TEST(contact_rules, fixed_surfaces)
{
    // The mode decides which of the other values ODE reads. 0x18 is dContactSoftERP (0x8) with
    // dContactSoftCFM (0x10), so those rows have no bounce, while 0x4 is dContactBounce. The
    // volume rule's huge CFM makes the contact yield almost freely, so a puck can pass through
    // while the contact is still recorded.
    struct surface_case {
        contact_rule rule;
        int mode;
        dReal mu;
        dReal soft_erp;
        dReal soft_cfm;
        dReal bounce;
    };
    // Softness 1 (the puck): rules 2 and 4 show their unscaled CFM.
    const surface_case cases[] = {
        {CONTACT_RULE_STICK_PUCK, 0x7008, 0.45, 0.29, 0.0, 0.0},
        {CONTACT_RULE_PUCK_GROUND, 0x18, 0.0, 0.309, 0.74, 0.0},
        {CONTACT_RULE_PUCK_NET, 0x7004, 0.4, 0.0, 0.0, 1e-7},
        {CONTACT_RULE_PUCK_BOARDS, 0x18, 0.0, 0.55, 0.8, 0.0},
        {CONTACT_RULE_SKATER_BOARDS, 0x7004, 0.015, 0.0, 0.0, 0.01},
        {CONTACT_RULE_STICK_BOARDS, 0x18, 0.0, 0.69, 0.22, 0.0},
        {CONTACT_RULE_BOUNDARY, 0x4, 0.4, 0.0, 0.0, 1e-6},
        {CONTACT_RULE_VOLUME, 0x10, 0.0, 0.0, 20000.0, 0.0},
        {CONTACT_RULE_STICK_STICK, 0x10, 0.0, 0.0, 0.1, 0.0},
        {CONTACT_RULE_SKATER_CUSTOM_GROUND, 0x18, 0.0, 0.6, 0.0005, 0.0},
    };
    // One default material serves both sides, as the expected figures are constants of each rule
    // and not a mix.
    physics_material any;
    for (const surface_case& c : cases) {
        const dSurfaceParameters s = contact_surface(c.rule, 1.0f, any, any);
        SCOPED_TRACE(static_cast<int>(c.rule));
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_DOUBLE_EQ(s.mu, c.mu);
        EXPECT_DOUBLE_EQ(s.soft_erp, c.soft_erp);
        EXPECT_DOUBLE_EQ(s.soft_cfm, c.soft_cfm);
        EXPECT_DOUBLE_EQ(s.bounce, c.bounce);
        // Compared with the bounce column on purpose: in these rules the bounce threshold has the
        // same value as the bounce itself.
        EXPECT_DOUBLE_EQ(s.bounce_vel, c.bounce);
    }
}

TEST(contact_rules, first_object_softness_scales_puck_ground_and_boards)
{
    // Other active objects (softness 0.02) sit stiffly on ice and boards.
    physics_material any;
    // The rule's CFM times the softness: 0.74 x 0.02 = 0.0148, and for the boards 0.8 x 0.02 =
    // 0.016. The tolerance absorbs the rounding of 0.02f, which is a float.
    EXPECT_NEAR(contact_surface(CONTACT_RULE_PUCK_GROUND, 0.02f, any, any).soft_cfm, 0.0148, 1e-9);
    EXPECT_NEAR(contact_surface(CONTACT_RULE_PUCK_BOARDS, 0.02f, any, any).soft_cfm, 0.016, 1e-9);
    // Other rules ignore it.
    EXPECT_DOUBLE_EQ(contact_surface(CONTACT_RULE_STICK_BOARDS, 0.02f, any, any).soft_cfm, 0.22);
}

TEST(contact_rules, material_rule_ors_modes_and_averages_values)
{
    physics_material a;
    // The two modes share no flag, so the combined mode must show bits from both sides.
    a.mode = dContactBounce | dContactSoftCFM;
    a.mu = 1.0f;
    a.mu2 = 0.5f;
    a.slip1 = 0.25f;
    a.slip2 = 0.0f;
    a.bounce = 0.2f;
    a.bounce_vel = 1.0f;
    a.soft_cfm = 0.001f;
    a.soft_erp = 0.5f;
    physics_material b;
    b.mode = dContactApprox1 | dContactSoftERP;
    b.mu = 3.0f;
    b.mu2 = 1.5f;
    b.slip1 = 0.75f;
    b.slip2 = 2.0f;
    b.bounce = 0.6f;
    b.bounce_vel = 3.0f;
    b.soft_cfm = 0.003f;
    b.soft_erp = 0.9f;

    // A softness of 7 would stand out in soft_cfm if this rule applied it; the expected 0.002 is
    // just the mean of 0.001 and 0.003.
    const dSurfaceParameters s = contact_surface(CONTACT_RULE_MATERIAL, 7.0f, a, b);
    EXPECT_EQ(s.mode, dContactBounce | dContactSoftCFM | dContactApprox1 | dContactSoftERP);
    EXPECT_NEAR(s.mu, 2.0, 1e-6);
    EXPECT_NEAR(s.mu2, 1.0, 1e-6);
    EXPECT_NEAR(s.slip1, 0.5, 1e-6);
    EXPECT_NEAR(s.slip2, 1.0, 1e-6);
    // Values are averaged whether or not a side sets the matching flag: b has no dContactBounce,
    // yet its 0.6 counts, giving (0.2 + 0.6) / 2 = 0.4. A zero counts too, as slip2 shows with (0
    // + 2) / 2 = 1.
    EXPECT_NEAR(s.bounce, 0.4, 1e-6);
    EXPECT_NEAR(s.bounce_vel, 2.0, 1e-6);
    EXPECT_NEAR(s.soft_cfm, 0.002, 1e-6);
    EXPECT_NEAR(s.soft_erp, 0.7, 1e-6);
    // The pair's order does not matter for the mix.
    const dSurfaceParameters r = contact_surface(CONTACT_RULE_MATERIAL, 7.0f, b, a);
    EXPECT_EQ(r.mode, s.mode);
    EXPECT_DOUBLE_EQ(r.mu, s.mu);
    EXPECT_DOUBLE_EQ(r.soft_erp, s.soft_erp);
}
