#include "skater/bot_brain.h"

#include <algorithm>
#include <cmath>

#include "common/constants.h"
#include "common/seeded_random.h"
#include "skater/bot.h"
#include "skater/bot_pilot.h"
#include "skater/bot_view.h"

namespace {

constexpr float NO_CLAIM = 1e9f;
// Stick pitch that lifts the blade clear of a puck. Drawing the stick in
// (a positive pitch) is never used: the arm then settles in another pose
// and the blade no longer comes back to where the carry expects it.
constexpr float LIFTED = -0.6f;

float sign_of(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

int32_t bot_brain::role_for_place(const bot_view& view, float x, float z, float* side_out)
{
    if (side_out) *side_out = 0.0f;
    if (!view.own_goal.present) return BOT_ROLE_FORWARD;
    const bot_view::goal& own = view.own_goal;
    float ax = own.open_x, az = own.open_z, span = view.half_length * 2.0f;
    if (view.opposing_goal.present) {
        ax = view.opposing_goal.x - own.x;
        az = view.opposing_goal.z - own.z;
        span = std::hypot(ax, az);
        if (span < 1.0f) return BOT_ROLE_FORWARD;
        ax /= span;
        az /= span;
    }
    const float from_net = std::hypot(x - own.x, z - own.z) / span;
    if (side_out) {
        const float across = (x - own.x) * az - (z - own.z) * ax;
        *side_out = std::fabs(across) < 20.0f ? 0.0f : sign_of(across);
    }
    // A faceoff place by the own crease is the goalie's; one in the own
    // third a defender's.
    if (from_net < 0.12f) return BOT_ROLE_GOALIE;
    if (from_net < 0.4f) return BOT_ROLE_DEFENDER;
    return BOT_ROLE_FORWARD;
}

void bot_brain::set_frame(const bot_view& view)
{
    frame_ax = 0.0f;
    frame_az = 1.0f;
    mid_x = 0.0f;
    mid_z = 0.0f;
    if (view.own_goal.present && view.opposing_goal.present) {
        const float dx = view.opposing_goal.x - view.own_goal.x, dz = view.opposing_goal.z - view.own_goal.z;
        const float len = std::hypot(dx, dz);
        if (len > 1.0f) {
            frame_ax = dx / len;
            frame_az = dz / len;
            mid_x = (view.opposing_goal.x + view.own_goal.x) * 0.5f;
            mid_z = (view.opposing_goal.z + view.own_goal.z) * 0.5f;
        }
    } else if (view.own_goal.present) {
        frame_ax = view.own_goal.open_x;
        frame_az = view.own_goal.open_z;
    }
}

float bot_brain::along(float x, float z) const { return (x - mid_x) * frame_ax + (z - mid_z) * frame_az; }
float bot_brain::across(float x, float z) const { return (x - mid_x) * frame_az - (z - mid_z) * frame_ax; }

void bot_brain::point_at(float a, float c, float& x, float& z) const
{
    x = mid_x + frame_ax * a + frame_az * c;
    z = mid_z + frame_az * a - frame_ax * c;
}

skater_input bot_brain::think(const bot_view& view, seeded_random& random)
{
    ++steps;
    set_frame(view);
    skater_input out;
    if (view.has_home) role = role_for_place(view, view.home_x, view.home_z, &side);

    // Down on the ice: no input until the skater is up again.
    if (view.fallen) {
        chasing = false;
        shot_steps = 0;
        return out;
    }
    look(view, random);
    if (steps >= next_decision) decide(view, random);

    if (!view.in_play || !view.has_puck || !sees_puck) {
        chasing = false;
        hold_place(view, out);
        return out;
    }
    float px = 0.0f, pz = 0.0f;
    puck_now(px, pz);
    chasing = role != BOT_ROLE_GOALIE && claims_puck(view, px, pz);
    if (!chasing && striker.swing_steps <= 0) striker.reset();
    doing = role == BOT_ROLE_GOALIE ? "goal" : chasing ? "chase" : role == BOT_ROLE_DEFENDER ? "defend" : "support";
    if (role == BOT_ROLE_GOALIE)
        keep_goal(view, px, pz, out);
    else if (chasing)
        attack(view, px, pz, out);
    else if (role == BOT_ROLE_DEFENDER)
        defend(view, px, pz, out);
    else
        support(view, px, pz, out);
    back_off_when_stuck(view, out);
    return out;
}

void bot_brain::back_off_when_stuck(const bot_view& view, skater_input& out)
{
    // Pushing forward without moving (pinned on the boards or in a crowd):
    // after a moment, skate backward a little to get free.
    if (reverse_steps > 0) {
        --reverse_steps;
        out.move = MOVEMENT_STATE_BACKWARD;
        out.stick_pitch = LIFTED;
        // Stuck by the boards, the stick straight ahead: carried out to the
        // side, the blade of a skater stuck there lies along them, and
        // backing off dragged it along and held the skater (a lone bot never
        // got to a puck on the boards beside it). Elsewhere (a crowd at the
        // net) the blade stays where it was.
        if (backing_from_boards) out.stick_yaw = 0.0f;
        return;
    }
    if (out.move == MOVEMENT_STATE_FORWARD && view.forward_speed < 40.0f)
        ++stuck_steps;
    else
        stuck_steps = 0;
    if (stuck_steps > 60) {
        stuck_steps = 0;
        reverse_steps = 70;
        // By the boards: within half the blade's carrying reach of them.
        float bx = view.x, bz = view.z;
        view.keep_inside(bx, bz, std::fabs(view.carry_side) * 0.5f);
        backing_from_boards = std::hypot(bx - view.x, bz - view.z) > 0.5f;
        // Stuck going for the puck: let a team mate have it for a while.
        if (chasing) {
            cost_bias += 250.0f;
            next_decision = steps + 250;
        }
    }
}

bool bot_brain::opponent_near(const bot_view& view, float px, float pz, float distance) const
{
    for (int i = 0; i < view.skater_count; ++i) {
        const bot_view::skater& o = view.skaters[i];
        if (!o.teammate && !o.fallen && std::hypot(o.x - px, o.z - pz) < distance) return true;
    }
    return false;
}

void bot_brain::look(const bot_view& view, seeded_random& random)
{
    if (!view.has_puck) {
        sees_puck = false;
        return;
    }
    // A new puck (a faceoff) is seen at once; otherwise a look every
    // reaction time, give or take a quarter.
    if (sees_puck && view.puck_id == seen_puck_id && steps < next_look) return;
    sees_puck = true;
    seen_puck_id = view.puck_id;
    seen_step = steps;
    seen_x = view.puck_x;
    seen_z = view.puck_z;
    seen_vx = view.puck_vx;
    seen_vz = view.puck_vz;
    next_look = steps + std::max(1, static_cast<int32_t>(skill.reaction_steps * random.uniform(0.75, 1.25)));
}

void bot_brain::puck_now(float& x, float& z) const
{
    const float t = static_cast<float>(steps - seen_step) * STEP_SIZE;
    x = seen_x + seen_vx * t;
    z = seen_z + seen_vz * t;
}

void bot_brain::decide(const bot_view& view, seeded_random& random)
{
    next_decision = steps + std::max(1, skill.decision_steps);
    const bool poor = random.chance(skill.poor_choice);
    cost_bias = poor ? static_cast<float>(random.uniform(-160.0, 160.0)) : 0.0f;

    // Aim at the corner of the mouth away from the goalie (the opponent
    // nearest the goal line); a poor choice picks a corner blindly.
    const bot_view::goal& goal = view.opposing_goal;
    if (!goal.present) {
        aim_offset = 0.0f;
        return;
    }
    const float mx = goal.open_z, mz = -goal.open_x;  // across the mouth
    float keeper = 0.0f, nearest = NO_CLAIM;
    for (int i = 0; i < view.skater_count; ++i) {
        const bot_view::skater& s = view.skaters[i];
        if (s.teammate) continue;
        const float d = std::hypot(s.x - goal.x, s.z - goal.z);
        if (d < nearest) {
            nearest = d;
            keeper = (s.x - goal.x) * mx + (s.z - goal.z) * mz;
        }
    }
    const float corner = std::max(goal.width * 0.5f - 8.0f, 0.0f);
    const float away = poor ? (random.chance(0.5) ? 1.0f : -1.0f) : -sign_of(keeper);
    const float error = static_cast<float>(std::tan(random.uniform(-skill.aim_error, skill.aim_error)) * 220.0);
    aim_offset = away * corner + error;
}

float bot_brain::meet_cost(const bot_view& view, float px, float pz, float x, float z, float vx, float vz,
                           float heading, int32_t who_role, bool was_chasing, bool fallen) const
{
    if (fallen || who_role == BOT_ROLE_GOALIE) return NO_CLAIM;
    float mx = 0.0f, mz = 0.0f;
    float cost = bot_striker::meet_steps(view, x, z, vx, vz, heading, view.top_speed, px, pz, seen_vx, seen_vz, mx, mz);
    const float half = view.opposing_goal.present && view.own_goal.present
                           ? std::hypot(view.opposing_goal.x - view.own_goal.x,
                                        view.opposing_goal.z - view.own_goal.z) * 0.5f
                           : view.half_length;
    const float a = along(mx, mz);
    // Defenders step up only in their own end; forwards leave a puck deep
    // in their own end to them.
    if (who_role == BOT_ROLE_DEFENDER)
        cost += a > -half * 0.3f ? 120.0f : -20.0f;
    else if (a < -half * 0.55f)
        cost += 40.0f;
    if (was_chasing) cost -= 40.0f;
    return cost;
}

bool bot_brain::claims_puck(const bot_view& view, float px, float pz) const
{
    // The one of the team that meets the puck soonest, as this bot sees it,
    // goes for it; a poor choice shifts its own claim a little.
    const float mine =
        meet_cost(view, px, pz, view.x, view.z, view.vx, view.vz, view.heading, role, chasing, false) + cost_bias * 0.5f;
    for (int i = 0; i < view.skater_count; ++i) {
        const bot_view::skater& s = view.skaters[i];
        if (!s.teammate) continue;
        const int32_t their_role = s.controller ? s.controller->brain.role : BOT_ROLE_FORWARD;
        const bool their_chase = s.controller && s.controller->brain.chasing;
        if (meet_cost(view, px, pz, s.x, s.z, s.vx, s.vz, s.heading, their_role, their_chase, s.fallen) < mine)
            return false;
    }
    return true;
}

void bot_brain::support(const bot_view& view, float px, float pz, skater_input& out)
{
    const float half = view.half_length;
    const float goal_along = view.opposing_goal.present ? along(view.opposing_goal.x, view.opposing_goal.z) : half;
    const float a = std::clamp(along(px, pz) + 150.0f, -half + 120.0f, goal_along - 100.0f);
    const float c = side != 0.0f ? side * view.half_width * 0.5f : -sign_of(across(px, pz)) * view.half_width * 0.25f;
    float sx = 0.0f, sz = 0.0f;
    point_at(a, c, sx, sz);
    // Never on top of the puck: that is the chaser's.
    const float d = std::hypot(sx - px, sz - pz);
    if (d < 80.0f && d > 0.1f) {
        sx = px + (sx - px) * 80.0f / d;
        sz = pz + (sz - pz) * 80.0f / d;
    }
    take_spot(view, sx, sz, px, pz, out);
}

void bot_brain::defend(const bot_view& view, float px, float pz, skater_input& out)
{
    const float own_along = view.own_goal.present ? along(view.own_goal.x, view.own_goal.z) : -view.half_length;
    const float pa = along(px, pz);
    const float a = std::clamp(pa - 120.0f, own_along + 80.0f, std::max(own_along + 80.0f, std::min(120.0f, pa - 60.0f)));
    float c = 0.35f * across(px, pz) + side * view.half_width * 0.35f;
    c = std::clamp(c, -view.half_width * 0.6f, view.half_width * 0.6f);
    float sx = 0.0f, sz = 0.0f;
    point_at(a, c, sx, sz);
    take_spot(view, sx, sz, px, pz, out);
}

void bot_brain::take_spot(const bot_view& view, float sx, float sz, float px, float pz, skater_input& out) const
{
    view.keep_inside(sx, sz, 40.0f);
    if (std::hypot(sx - view.x, sz - view.z) > 25.0f)
        bot_pilot::go_to(view, sx, sz, view.top_speed * skill.speed_share * 0.85f, true, true, out);
    else
        bot_pilot::face(view, bot_pilot::bearing(view.x, view.z, px, pz), out);
    reach_for(view, px, pz, out);
}

void bot_brain::keep_goal(const bot_view& view, float px, float pz, skater_input& out)
{
    const bot_view::goal& goal = view.own_goal;
    if (!goal.present) {
        hold_place(view, out);
        return;
    }
    const float mx = goal.open_z, mz = -goal.open_x;  // across the mouth
    const float lateral = (px - goal.x) * mx + (pz - goal.z) * mz;
    const float shift = std::clamp(lateral * 0.25f, -goal.width * 0.3f, goal.width * 0.3f);
    const float sx = goal.x + goal.open_x * 22.0f + mx * shift;
    const float sz = goal.z + goal.open_z * 22.0f + mz * shift;
    const float to_spot = std::hypot(sx - view.x, sz - view.z);
    if (to_spot > 40.0f) {
        bot_pilot::go_to(view, sx, sz, view.top_speed * 0.5f, true, false, out);
    } else {
        // In the crease: face the puck and shuffle forward or back along the
        // facing toward the spot.
        bot_pilot::turn_toward(view, bot_pilot::bearing(view.x, view.z, px, pz), 0.1f, out);
        const float hx = std::sin(view.heading), hz = std::cos(view.heading);
        const float ahead = (sx - view.x) * hx + (sz - view.z) * hz;
        out.move = MOVEMENT_STATE_NONE;
        if (ahead > 6.0f && view.forward_speed < 200.0f)
            out.move = MOVEMENT_STATE_FORWARD;
        else if (ahead < -6.0f && view.forward_speed > -200.0f)
            out.move = MOVEMENT_STATE_BACKWARD;
        else if (std::fabs(view.forward_speed) > 60.0f && std::fabs(ahead) <= 6.0f)
            out.move = MOVEMENT_STATE_STOPPED;
        if (out.move == MOVEMENT_STATE_STOPPED) out.turn = TURNING_STATE_NONE;
    }
    // The blade goes only for a puck farther out than the goalie: swung at
    // one beside it or between it and the goal line, it knocks the puck in.
    const float puck_out = (px - goal.x) * goal.open_x + (pz - goal.z) * goal.open_z;
    const float own_out = (view.x - goal.x) * goal.open_x + (view.z - goal.z) * goal.open_z;
    if (puck_out > own_out + 10.0f) reach_for(view, px, pz, out);
}

void bot_brain::hold_place(const bot_view& view, skater_input& out)
{
    if (!view.has_home) {
        out.move = std::fabs(view.forward_speed) > 60.0f ? MOVEMENT_STATE_STOPPED : MOVEMENT_STATE_NONE;
        return;
    }
    if (std::hypot(view.home_x - view.x, view.home_z - view.z) > 25.0f)
        bot_pilot::go_to(view, view.home_x, view.home_z, view.top_speed * 0.6f, true, true, out);
    else
        bot_pilot::face(view, std::atan2(frame_ax, frame_az), out);
}

void bot_brain::reach_for(const bot_view& view, float px, float pz, skater_input& out) const
{
    const float rx = std::cos(view.heading), rz = -std::sin(view.heading);
    const float shoulder_x = view.x + rx * view.toe_side, shoulder_z = view.z + rz * view.toe_side;
    const float d = std::hypot(px - shoulder_x, pz - shoulder_z);
    if (d > view.toe_forward + 25.0f) return;
    const float angle = bot_pilot::wrap(bot_pilot::bearing(shoulder_x, shoulder_z, px, pz) - view.heading);
    // The blade swings about 1.5 radians per unit of stick yaw.
    out.stick_yaw = std::clamp(angle / 1.5f, -1.0f, 1.0f);
}
