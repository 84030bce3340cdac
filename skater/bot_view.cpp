/*
 * Takes a snapshot of the rink from one skater's side, as flat x/z numbers that steering code can
 * read without touching the physics bodies. The gather step fills it in order: the skater's own
 * motion first, since the choice of opposing goal measures from that position, then the puck, the
 * goals, the rink size, which may be derived from the goals, and the other skaters. The geometry
 * queries at the end read only the stored rink size and goals, so they answer for the latest
 * successful gather.
 */
#include "skater/bot_view.h"

#include <algorithm>
#include <cmath>

#include <ode/ode.h>

#include "common/constants.h"
#include "engine/engine_instance.h"
#include "objects/active_object.h"
#include "objects/net.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "roster/team.h"
#include "skater/bot.h"
#include "skater/player.h"

namespace {

// Heading about the vertical axis: 0 faces +z, pi/2 faces +x.
float heading_of(dBodyID body)
{
    // ODE stores rotations as rows of four, so r[0] and r[8] are the world x and z of the body's
    // own x axis. Facing +x, that axis points toward -z: r[8] is -1, r[0] is 0, and atan2(1, 0)
    // gives pi/2.
    const dReal* r = dBodyGetRotation(body);
    return static_cast<float>(std::atan2(-r[8], r[0]));
}

// Rinks without a size from the mod: the nets' goal lines and a margin.
constexpr float DEFAULT_END_MARGIN = 85.0f;
constexpr float DEFAULT_WIDTH_SHARE = 0.45f;

}  // namespace

bool bot_view::gather(const engine_instance& engine, const player& self)
{
    // Returns before any field is written, so after false the view still holds whatever it held
    // before.
    if (!self.body || !self.body->body) return false;
    dBodyID body = self.body->body;
    const dReal* p = dBodyGetPosition(body);
    const dReal* v = dBodyGetLinearVel(body);
    x = static_cast<float>(p[0]);
    z = static_cast<float>(p[2]);
    vx = static_cast<float>(v[0]);
    vz = static_cast<float>(v[2]);
    heading = heading_of(body);
    turn_rate = static_cast<float>(dBodyGetAngularVel(body)[1]);
    // Velocity projected onto the facing direction (sin, cos); negative when the skater slides
    // backward.
    forward_speed = vx * std::sin(heading) + vz * std::cos(heading);
    top_speed = self.max_speed;
    fallen = self.fallen;
    toe_side = -self.hand_offset * self.handedness;
    toe_forward = self.shaft_length + self.hand_reach + self.blade_length * 0.5f;
    // Measured on the skater as built: at stick yaw +-1 the blade lies level
    // with the body, 1.16 shaft-and-reach lengths out to its side.
    carry_yaw = self.handedness < 0.0f ? -1.0f : 1.0f;
    carry_side = carry_yaw * 1.16f * (self.shaft_length + self.hand_reach);
    carry_forward = 12.4f;
    // The toe position stands in for the blade when there is no stick body to measure.
    blade_side = toe_side;
    blade_forward = toe_forward;
    if (self.stick && self.stick->body) {
        const dReal* s = dBodyGetPosition(self.stick->body);
        const float dx = static_cast<float>(s[0]) - x, dz = static_cast<float>(s[2]) - z;
        // Turns the world offset into the skater's frame, right being (cos, -sin) and ahead (sin,
        // cos). At heading pi/2, a stick 30 units toward +x comes out as side 0, forward 30.
        blade_side = dx * std::cos(heading) - dz * std::sin(heading);
        blade_forward = dx * std::sin(heading) + dz * std::cos(heading);
        blade_y = static_cast<float>(s[1]);
    }

    has_home = false;
    if (self._client) {
        float hy = 0.0f, yaw = 0.0f;
        has_home = self._client->spawn_point(home_x, hy, home_z, yaw);
    }

    in_play = engine.game_state == GAME_STATE_NONE;
    has_puck = false;
    puck_on_stick = false;
    puck_touched = false;
    // The first puck with a body is the one used. When none is found the position and velocity
    // keep their old values, so has_puck must be checked before reading them.
    for (const active_object* object : engine.active_objects) {
        if (!object || object->type != ACTIVE_OBJECT_TYPE_PUCK || !object->_physics_object) continue;
        const physics_object* o = object->_physics_object;
        if (!o->body) continue;
        const dReal* pp = dBodyGetPosition(o->body);
        const dReal* pv = dBodyGetLinearVel(o->body);
        puck_x = static_cast<float>(pp[0]);
        puck_y = static_cast<float>(pp[1]);
        puck_z = static_cast<float>(pp[2]);
        puck_vx = static_cast<float>(pv[0]);
        puck_vz = static_cast<float>(pv[2]);
        puck_id = object->id;
        last_toucher = object->toucher_1;
        puck_touched = object->stick_touching;
        // The last stick id alone is not enough, as it says nothing about a touch going on now;
        // both must hold.
        puck_on_stick = object->stick_touching && self._client && object->last_stick_id == self._client->id;
        has_puck = true;
        break;
    }

    // The client's team takes precedence over the player's own. With no team at all, nobody counts
    // as a teammate and every net that has a team counts as opposing.
    const team* own = self._client ? self._client->team : self.team;
    gather_goals(engine, own);

    if (engine.map_width > 100.0f || engine.map_height > 100.0f) {
        half_width = engine.map_width * 0.5f;
        half_length = engine.map_height * 0.5f;
    } else {
        // Needs the goals gathered just above. With the farther goal at z = 600, the half length
        // becomes 685 and the half width about 308.
        const float end = std::max(std::fabs(own_goal.z), std::fabs(opposing_goal.z));
        half_length = end + DEFAULT_END_MARGIN;
        half_width = half_length * DEFAULT_WIDTH_SHARE;
    }

    skater_count = 0;
    for (const player* other : engine.players) {
        if (!other || other == &self || !other->body || !other->body->body) continue;
        // Keeps the writes within the fixed array; skaters past the limit are left out in the
        // engine's list order.
        if (skater_count >= MAX_SKATERS) break;
        skater& s = skaters[skater_count++];
        dBodyID ob = other->body->body;
        const dReal* op = dBodyGetPosition(ob);
        const dReal* ov = dBodyGetLinearVel(ob);
        s.who = other;
        s.controller = other->_client && other->_client->is_bot ? other->_client->bot : nullptr;
        const team* their = other->_client ? other->_client->team : other->team;
        s.teammate = own && their == own;
        s.fallen = other->fallen;
        s.x = static_cast<float>(op[0]);
        s.z = static_cast<float>(op[2]);
        s.vx = static_cast<float>(ov[0]);
        s.vz = static_cast<float>(ov[2]);
        s.heading = heading_of(ob);
    }
    return true;
}

bot_view::goal bot_view::goal_of(const net& n)
{
    goal g;
    g.present = n.team != nullptr;
    g.x = n.x;
    g.z = n.z;
    g.width = n.width;
    g.depth = n.depth;
    // The net opens from its goal volume toward its goal line; a net
    // without one opens along its turned depth axis.
    float ox = 0.0f, oz = 0.0f;
    for (const physics_object* part : n.parts) {
        if (!part || part->collision_group != COLLISION_GROUP_GOALS || !part->geom) continue;
        const dReal* gp = dGeomGetPosition(part->geom);
        // Points from the goal volume's centre to the net's origin, which is the way out of the
        // net. With the net at z = 600 and the volume at z = 620 this is -20, so the net opens
        // toward -z.
        ox = n.x - static_cast<float>(gp[0]);
        oz = n.z - static_cast<float>(gp[2]);
    }
    float len = std::sqrt(ox * ox + oz * oz);
    // Also keeps the division below from dividing by zero.
    if (len < 1e-3f) {
        ox = std::sin(n.yaw);
        oz = std::cos(n.yaw);
        len = 1.0f;
    }
    g.open_x = ox / len;
    g.open_z = oz / len;
    return g;
}

void bot_view::gather_goals(const engine_instance& engine, const team* own)
{
    own_goal = goal();
    opposing_goal = goal();
    float nearest = 0.0f;
    for (const net* n : engine.nets) {
        if (!n || !n->team) continue;
        const goal g = goal_of(*n);
        if (n->team == own) {
            if (!own_goal.present) own_goal = g;
        } else {
            const float d = std::hypot(g.x - x, g.z - z);
            // The first opposing net is taken whatever its distance, because nearest means nothing
            // until then; later ones must be closer to the skater.
            if (!opposing_goal.present || d < nearest) {
                opposing_goal = g;
                nearest = d;
            }
        }
    }
}

void bot_view::keep_inside(float& px, float& pz, float margin) const
{
    // The floor of 1 keeps the clamp's low bound below its high one when the margin exceeds the
    // rink's half size.
    const float hw = std::max(half_width - margin, 1.0f);
    const float hl = std::max(half_length - margin, 1.0f);
    px = std::clamp(px, -hw, hw);
    pz = std::clamp(pz, -hl, hl);
    // Rounded corners: rinks round them at about two thirds of the half
    // width; a point in a corner square is pulled onto the arc.
    const float r = std::min(hw, hl) * 0.65f;
    // Centre of the corner arc, worked in absolute coordinates so one corner serves all four;
    // copysign restores the quadrant. With half sizes 300 and 600 and no margin, r is 195 and the
    // centre (105, 405), so the point (300, 600) is pulled to about (243, 543).
    const float cx = hw - r, cz = hl - r;
    const float dx = std::fabs(px) - cx, dz = std::fabs(pz) - cz;
    if (dx > 0.0f && dz > 0.0f) {
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d > r) {
            px = std::copysign(cx + dx * r / d, px);
            pz = std::copysign(cz + dz * r / d, pz);
        }
    }
}

// Signed distance to the nearest boards, negative beyond them, with (nx, nz) the unit direction
// back into the rink. The corner share must match the one in keep_inside, or the two would
// disagree on where the corners lie.
float bot_view::inside_boards(float px, float pz, float& nx, float& nz) const
{
    const float hw = std::max(half_width, 1.0f), hl = std::max(half_length, 1.0f);
    const float r = std::min(hw, hl) * 0.65f;
    const float cx = hw - r, cz = hl - r;
    const float ax = std::fabs(px), az = std::fabs(pz);
    if (ax > cx && az > cz) {
        // In a corner: the arc about the corner's centre.
        const float dx = ax - cx, dz = az - cz;
        const float d = std::max(std::sqrt(dx * dx + dz * dz), 1e-3f);
        nx = -std::copysign(dx / d, px);
        nz = -std::copysign(dz / d, pz);
        return r - d;
    }
    const float to_side = hw - ax, to_end = hl - az;
    // Along the straight boards the nearer wall wins, and a tie goes to the end wall. At (250, 0)
    // in a rink of half width 300 the result is 50 with normal (-1, 0).
    if (to_side < to_end) {
        nx = px < 0.0f ? 1.0f : -1.0f;
        nz = 0.0f;
        return to_side;
    }
    nx = 0.0f;
    nz = pz < 0.0f ? 1.0f : -1.0f;
    return to_end;
}

bool bot_view::in_net(float px, float pz, float margin) const
{
    for (const goal* g : {&own_goal, &opposing_goal}) {
        if (!g->present) continue;
        const float dx = px - g->x, dz = pz - g->z;
        // Position in the net's own axes: out along its opening, across at right angles to it. The
        // box runs from the net's origin back by its depth, grown by the margin on every side:
        // width 60, depth 30 and margin 10 cover out from -40 to 10 and across within 40.
        const float out = dx * g->open_x + dz * g->open_z;
        const float across = dx * g->open_z - dz * g->open_x;
        if (out < margin && out > -g->depth - margin && std::fabs(across) < g->width * 0.5f + margin) return true;
    }
    return false;
}
