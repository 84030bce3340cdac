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
// A puck no stick has been on for this many steps draws one more team mate
// in (up to MOST_CHASERS of them), any that can get to it within
// EXTRA_CHASER_STEPS: a chaser alone at a puck under its skates or pinned on
// the boards often cannot get a sweep at it, and one stick more nearly
// always can. Easy bots leave it to the one: the loose pucks they let be are
// much of what sets them apart from hard ones.
constexpr int32_t LOOSE_STEPS_PER_CHASER = 300;
constexpr int MOST_CHASERS = 3;
constexpr float EXTRA_CHASER_STEPS = 450.0f;
// A puck no stick has been on for this many steps is played with any sweep
// that sends it somewhere other than back (bot_striker::urgent): chasers
// within a stride of a slow puck spent seconds lining up for a better
// sweep, or trading spots with each other, while it lay there.
constexpr int32_t URGENT_LOOSE_STEPS = 500;
// A goalie this far (units) to the side of its spot in the crease works its
// way back across until within RECENTRED, while the puck is farther than
// SHUFFLE_PUCK_FAR from the goal: facing SHUFFLE_TURN radians off the puck,
// forward and back, turning about when it gets SHUFFLE_OUT units too far out
// or in; each leg goes at least SHUFFLE_ACROSS of its way across.
constexpr float OFF_SPOT_SIDE = 14.0f;
constexpr float RECENTRED = 4.0f;
constexpr float SHUFFLE_TURN = 0.7f;
constexpr float SHUFFLE_OUT = 6.0f;
constexpr float SHUFFLE_ACROSS = 0.45f;
constexpr float SHUFFLE_PUCK_FAR = 400.0f;
// Where a goalie meets a puck this far (units) behind the back of its net,
// it plays it out to DEEP_ACROSS beyond the side of the mouth.
constexpr float BEHIND_DEEP = 12.0f;
constexpr float DEEP_ACROSS = 170.0f;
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
    const skater_input out = controls_for(view, random);
    striker.last_yaw = out.stick_yaw;
    return out;
}

skater_input bot_brain::controls_for(const bot_view& view, seeded_random& random)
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
    if (view.puck_touched || !view.in_play || !view.has_puck || view.puck_id != seen_puck_id)
        loose_steps = 0;
    else
        ++loose_steps;
    look(view, random);
    if (steps >= next_decision) decide(view, random);

    if (!view.in_play || !view.has_puck || !sees_puck) {
        chasing = false;
        hold_place(view, out);
        return out;
    }
    float px = 0.0f, pz = 0.0f;
    puck_now(px, pz);
    chasing = role == BOT_ROLE_GOALIE ? plays_behind_net(view, px, pz) : claims_puck(view, px, pz);
    if (!chasing && striker.swing_steps <= 0) striker.reset();
    doing = chasing ? "chase" : role == BOT_ROLE_GOALIE ? "goal" : role == BOT_ROLE_DEFENDER ? "defend" : "support";
    if (chasing)
        attack(view, px, pz, out);
    else if (role == BOT_ROLE_GOALIE)
        keep_goal(view, px, pz, out);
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
    // goes for it (and more of them for a puck left loose); a poor choice
    // shifts its own claim a little.
    const float mine =
        meet_cost(view, px, pz, view.x, view.z, view.vx, view.vz, view.heading, role, chasing, false) + cost_bias * 0.5f;
    // How many team mates may meet it sooner: the count stops at the first
    // one too many (a meeting reckoned for every team mate of every bot each
    // step is a good share of what the bots cost).
    const int may_be_ahead =
        mine < EXTRA_CHASER_STEPS && skill.level >= 2 ? std::min(MOST_CHASERS - 1, loose_steps / LOOSE_STEPS_PER_CHASER)
                                                      : 0;
    int ahead = 0;
    for (int i = 0; i < view.skater_count; ++i) {
        const bot_view::skater& s = view.skaters[i];
        if (!s.teammate) continue;
        const int32_t their_role = s.controller ? s.controller->brain.role : BOT_ROLE_FORWARD;
        const bool their_chase = s.controller && s.controller->brain.chasing;
        if (meet_cost(view, px, pz, s.x, s.z, s.vx, s.vz, s.heading, their_role, their_chase, s.fallen) < mine &&
            ++ahead > may_be_ahead)
            return false;
    }
    return true;
}

bool bot_brain::plays_behind_net(const bot_view& view, float px, float pz) const
{
    // A puck that slides round the boards and stops behind the own net is
    // far from every skater but the goalie, and skaters coming to it get in
    // each other's way round the net: the goalie steps out and plays it up
    // the boards, unless an opponent is near enough to take the open net.
    // Easy goalies stay at home.
    const bot_view::goal& goal = view.own_goal;
    if (!goal.present || skill.level < 2) return false;
    // Where the goalie would get to it: a puck still sliding round the
    // corner is met behind the net, one sliding out from there in front.
    float mx = 0.0f, mz = 0.0f;
    const float mine = bot_striker::meet_steps(view, view.x, view.z, view.vx, view.vz, view.heading, view.top_speed,
                                               px, pz, seen_vx, seen_vz, mx, mz);
    const float behind = (goal.x - mx) * goal.open_x + (goal.z - mz) * goal.open_z;
    const float lateral = std::fabs((mx - goal.x) * goal.open_z - (mz - goal.z) * goal.open_x);
    // Out past the back of the net the goalie goes further across: a puck
    // sliding along the end boards there is far from everyone else too, and
    // every other way to it goes round the net.
    const float across = behind > goal.depth + BEHIND_DEEP ? DEEP_ACROSS : chasing ? 140.0f : 110.0f;
    if (behind < (chasing ? 0.0f : 10.0f) || lateral > goal.width * 0.5f + across) return false;
    // Every opponent counts; a team mate (not the other goalie) only while
    // the puck has not lain loose long, as it then may be stuck there.
    const bool loose = loose_steps >= LOOSE_STEPS_PER_CHASER;
    for (int i = 0; i < view.skater_count; ++i) {
        const bot_view::skater& s = view.skaters[i];
        if (s.fallen) continue;
        if (s.teammate && (loose || (s.controller && s.controller->brain.role == BOT_ROLE_GOALIE))) continue;
        float ox = 0.0f, oz = 0.0f;
        const float theirs = bot_striker::meet_steps(view, s.x, s.z, s.vx, s.vz, s.heading, view.top_speed, px, pz,
                                                     seen_vx, seen_vz, ox, oz);
        if (theirs < mine + (s.teammate ? 0.0f : chasing ? 60.0f : 150.0f)) return false;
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
    // Waiting for the puck, not swinging at it: a blade snapped round onto
    // a puck passing by knocked it the length of the rink.
    reach_for(view, px, pz, out);
    out.stick_yaw = bot_striker::eased_yaw(striker.last_yaw, out.stick_yaw);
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
    // Off to the side of the spot, along the goal line: facing the puck
    // square, the goalie can only shuffle toward it and back, which never
    // brings it across, and goalies stood for seconds a post's width from
    // their spot with half the mouth open.
    const float off_side = (sx - view.x) * mx + (sz - view.z) * mz;
    // Only with the puck up the ice: in shooting range, square to the puck
    // matters more (allowed from 200 units out, more shots went in).
    recentring = to_spot <= 40.0f && std::hypot(px - goal.x, pz - goal.z) > SHUFFLE_PUCK_FAR &&
                 std::fabs(off_side) > (recentring ? RECENTRED : OFF_SPOT_SIDE);
    if (!recentring) shuffle_way = 0;
    if (to_spot > 40.0f) {
        bot_pilot::go_to(view, sx, sz, view.top_speed * 0.5f, true, false, out);
    } else if (recentring) {
        // Across in a zigzag, still facing near the puck: turned a little
        // toward the spot's side and skating forward, or turned away from it
        // and skating backward, switching as it gets too far out or in.
        const float out_err = (sx - view.x) * goal.open_x + (sz - view.z) * goal.open_z;
        if (out_err > SHUFFLE_OUT || shuffle_way == 0) shuffle_way = out_err >= 0.0f ? 1 : -1;
        if (out_err < -SHUFFLE_OUT) shuffle_way = -1;
        const float toward = off_side > 0.0f ? 1.0f : -1.0f;
        const float sense = toward * static_cast<float>(shuffle_way);
        float face = bot_pilot::bearing(view.x, view.z, px, pz) + sense * SHUFFLE_TURN;
        // With the puck off to one side the facing may leave a leg hardly
        // any way across: then it is turned from straight out instead.
        const float straight_out = std::atan2(goal.open_x, goal.open_z);
        if (std::sin(bot_pilot::wrap(face - straight_out)) * sense < SHUFFLE_ACROSS)
            face = straight_out + sense * std::asin(SHUFFLE_ACROSS);
        bot_pilot::turn_toward(view, face, 0.1f, out);
        out.move = MOVEMENT_STATE_NONE;
        const float along = view.forward_speed * static_cast<float>(shuffle_way);
        if (std::fabs(bot_pilot::wrap(face - view.heading)) < 0.3f) {
            if (shuffle_way > 0 && view.forward_speed < 200.0f) out.move = MOVEMENT_STATE_FORWARD;
            if (shuffle_way < 0 && view.forward_speed > -200.0f) out.move = MOVEMENT_STATE_BACKWARD;
        } else if (along < -60.0f || std::fabs(view.forward_speed) > 150.0f) {
            // Still gliding the old way: stop before turning about.
            out.move = MOVEMENT_STATE_STOPPED;
            out.turn = TURNING_STATE_NONE;
        }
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

// The chaser's part of the bot brain: what it does with the puck. A puck on
// the blade held out at the skater's side is carried toward where it should
// go and shot with a short sweep; any other puck is played with one sweep of
// the stick down one of the lanes the brain offers (bot_striker).

namespace {

// A puck this near the middle of the blade's face is on the blade.
constexpr float CONTROL_SIDE = 9.0f;
constexpr float CONTROL_BEHIND = 5.0f;
constexpr float CONTROL_AHEAD = 16.0f;
// Radians a carry's push may lead the heading.
constexpr float CARRY_BEND = 0.45f;
// The shot from the carry: the blade, swung out to the side at the carrying
// yaw, sweeps across to `share` of it over SWEEP_STEPS steps and rests there
// for the rest of SHOT_STEPS. The puck leaves off the heading toward the
// sweep's side, the farther the sweep goes the wider (measured on the skater
// as built, 3000 to 5000 units/s): see shot_turn. Shares run from
// SWEEP_SHORT (half way in) to SWEEP_LONG (straight ahead); sweeps past the
// middle fire harder but scatter too much to aim.
constexpr int32_t SWEEP_STEPS = 8;
constexpr int32_t SHOT_STEPS = 30;
constexpr float SWEEP_SHORT = 0.5f;
constexpr float SWEEP_LONG = 0.0f;
constexpr float SWEEP_MIDDLE = 0.5f * (SWEEP_SHORT + SWEEP_LONG);
constexpr float SHOT_TURN = 0.21f;               // radians, the short sweep from a standstill
constexpr float SHOT_TURN_PER_SHARE = 0.40f;     // radians more per share swept beyond it
constexpr float SHOT_TURN_PER_SPEED = 0.00007f;  // radians less per unit/s of forward speed
// A shot starts only with the stick on the puck in the last few steps: the
// carrying window is loose (the puck may sit a little ahead of the face),
// and a sweep that starts with the puck off the blade misses it or
// dribbles it away.
constexpr int32_t SHOT_TOUCH_STEPS = 4;
// Lanes: puck speeds (units/s) and what each is worth, in units of skating.
// A puck glides about 0.44 units for every unit/s it leaves with, and a
// skater tops out at 1300 to 1500 units/s: touches up the ice and along the
// boards sent much harder outran every skater for seconds, round the far
// end and back down the boards, and began most of the long spells of a
// loose puck. Passes and shots keep their pace (a pass has to get there
// before the lane closes, a shot past the goalie), and so does a puck sent
// along the boards from the own end: softer, one played from behind the own
// net stopped in the corner, still in the end.
constexpr float SHOT_SPEED = 4500.0f;
constexpr float PASS_SPEED = 2600.0f;
constexpr float SLOT_PUSH_SPEED = 1100.0f;
constexpr float CLEAR_SPEED = 2800.0f;
constexpr float ALONG_SPEED = 1700.0f;
constexpr float BOARDS_SPEED = 1400.0f;
constexpr float BOARDS_OUT_SPEED = 1800.0f;
// A sweep shot at a loose puck is tried from no farther out than this
// (world units from the goal, before the lane's allowance), whatever the
// skill: from farther a goalie sees it coming, and a hard bot firing from
// there only gave the puck away.
constexpr float LOOSE_SHOT_RANGE = 330.0f;

// Radians off the heading (toward the sweep's side) at which a sweep to
// `share` of the carrying yaw sends the puck.
float shot_turn(float share, float forward_speed)
{
    return SHOT_TURN + SHOT_TURN_PER_SHARE * (SWEEP_SHORT - share) - SHOT_TURN_PER_SPEED * std::max(0.0f, forward_speed);
}

}  // namespace

bool bot_brain::on_blade(const bot_view& view, float px, float pz)
{
    const float hx = std::sin(view.heading), hz = std::cos(view.heading);
    const float qx = px - view.x, qz = pz - view.z;
    const float q_forward = qx * hx + qz * hz, q_right = qx * hz - qz * hx;
    return std::fabs(q_right - view.carry_side) < CONTROL_SIDE && q_forward > view.carry_forward - CONTROL_BEHIND &&
           q_forward < view.carry_forward + CONTROL_AHEAD;
}

void bot_brain::attack(const bot_view& view, float px, float pz, skater_input& out)
{
    if (shot_steps > 0) {
        // Releasing: the blade sweeps in from the side and stays there a
        // moment; the legs glide straight on.
        --shot_steps;
        const float t = std::min(1.0f, static_cast<float>(SHOT_STEPS - shot_steps) / SWEEP_STEPS);
        out.stick_yaw = view.carry_yaw * (1.0f - (1.0f - shot_share) * t);
        doing = "shoot";
        return;
    }
    if (striker.swing_steps <= 0 && on_blade(view, px, pz) && carry(view, px, pz, out)) {
        striker.reset();
        return;
    }
    strike_play(view, px, pz, out);
}

bool bot_brain::carry(const bot_view& view, float px, float pz, skater_input& out)
{
    const float top = view.top_speed * skill.speed_share;
    const float half = view.opposing_goal.present && view.own_goal.present
                           ? std::hypot(view.opposing_goal.x - view.own_goal.x,
                                        view.opposing_goal.z - view.own_goal.z) * 0.5f
                           : view.half_length;

    // Where the puck should go.
    float gx = 0.0f, gz = 0.0f;
    const bot_view::goal& goal = view.opposing_goal;
    bool at_goal = false;
    float aim_x = 0.0f, aim_z = 0.0f;  // where a shot should go, when at_goal
    if (role != BOT_ROLE_FORWARD && along(px, pz) < -half * 0.35f) {
        // Clear it up the boards on its side.
        const float c = across(px, pz);
        point_at(0.0f, (std::fabs(c) > 20.0f ? sign_of(c) : (side != 0.0f ? side : 1.0f)) * view.half_width * 0.6f,
                 gx, gz);
    } else if (goal.present) {
        const float in_front = (px - goal.x) * goal.open_x + (pz - goal.z) * goal.open_z;
        if (in_front < 45.0f) {
            // Behind the goal line or level with the net: no angle to shoot,
            // bring it out to the slot first.
            gx = goal.x + goal.open_x * 110.0f;
            gz = goal.z + goal.open_z * 110.0f;
        } else {
            gx = goal.x + goal.open_z * aim_offset;
            gz = goal.z - goal.open_x * aim_offset;
            at_goal = true;
            aim_x = gx;
            aim_z = gz;
            // The shot leaves off the heading toward the sweep's side: lead
            // the carry the other way (to the middle of the sweeps' range),
            // turning the line about the puck; from afar the lead fades in
            // between one and a half times the shot range and the range.
            const float range = std::hypot(px - goal.x, pz - goal.z);
            const float fade = std::clamp((1.5f * skill.shot_range - range) / (0.5f * skill.shot_range), 0.0f, 1.0f);
            const float lead = fade * view.carry_yaw * std::max(0.0f, shot_turn(SWEEP_MIDDLE, view.forward_speed));
            const float ox = gx - px, oz = gz - pz;
            // A positive bearing change turns right: rotate (ox, oz) by lead.
            const float c = std::cos(lead), sn = std::sin(lead);
            gx = px + ox * c + oz * sn;
            gz = pz - ox * sn + oz * c;
        }
    } else {
        point_at(half, 0.0f, gx, gz);
    }

    // The blade is carried swung out to the skater's side, its flat face
    // forward: a puck in front of that face goes where the skater goes.
    out.stick_yaw = view.carry_yaw;
    const float cs = view.carry_side, cf = view.carry_forward;

    // The push toward (gx, gz): its direction, the skater's right along it,
    // and the carrying spot where the body goes so that the face sits just
    // behind the puck. A puck on the boards cannot be pushed from beyond
    // them: then it goes along the boards (either way: the blade is on one
    // side of the skater, so one way may leave no room), or to centre ice.
    float dx = 0.0f, dz = 0.0f, rx = 0.0f, rz = 0.0f, bx = 0.0f, bz = 0.0f, want_heading = 0.0f;
    auto push_toward = [&](float tx, float tz) {
        dx = tx - px;
        dz = tz - pz;
        const float dl = std::hypot(dx, dz);
        if (dl < 1.0f) {
            dx = frame_ax;
            dz = frame_az;
        } else {
            dx /= dl;
            dz /= dl;
        }
        want_heading = std::atan2(dx, dz);
        rx = std::cos(want_heading);
        rz = -std::sin(want_heading);
        bx = px - dx * cf - rx * cs;
        bz = pz - dz * cf - rz * cs;
        float kx = bx, kz = bz;
        view.keep_inside(kx, kz, 12.0f);
        return std::hypot(kx - bx, kz - bz) < 1.0f;
    };
    const bool side_boards = view.half_width - std::fabs(px) < view.half_length - std::fabs(pz);
    const float first_x = side_boards ? 0.0f : (gx > px ? 1.0f : -1.0f);
    const float first_z = side_boards ? (gz > pz ? 1.0f : -1.0f) : 0.0f;
    if (!push_toward(gx, gz)) {
        at_goal = false;
        if (!push_toward(px + first_x * 200.0f, pz + first_z * 200.0f) &&
            !push_toward(px - first_x * 200.0f, pz - first_z * 200.0f) && !push_toward(mid_x, mid_z))
            push_toward(px + first_x * 200.0f, pz + first_z * 200.0f);
    }

    // A skater turns slowly (under two radians a second): a carried puck is
    // brought round toward where it should go, the push leading the heading
    // by at most CARRY_BEND, rather than dropped to be fetched again.
    const float off = bot_pilot::wrap(want_heading - view.heading);
    if (std::fabs(off) > CARRY_BEND) {
        const float keep_x = dx, keep_z = dz;
        const float h = view.heading + std::clamp(off, -CARRY_BEND, CARRY_BEND);
        if (push_toward(px + std::sin(h) * 200.0f, pz + std::cos(h) * 200.0f))
            at_goal = false;
        else
            push_toward(px + keep_x * 200.0f, pz + keep_z * 200.0f);
    }

    if (view.puck_on_stick) touch_step = steps;
    const float heading_off = std::fabs(bot_pilot::wrap(want_heading - view.heading));
    following = heading_off < (following ? 0.7f : 0.5f);
    // Facing too far off the push to carry it round: play it with a sweep.
    if (!following) return false;

    // A contested puck: an opponent's stick is at it too. Pushing blade
    // against blade stalls both, so the bot swings its stick at the puck to
    // knock it loose.
    if (opponent_near(view, px, pz, 70.0f) && view.forward_speed < 300.0f) {
        doing = "battle";
        bot_pilot::go_to(view, px + dx * 100.0f - rx * cs, pz + dz * 100.0f - rz * cs, top, false, false, out);
        // Slowly: a fast swing would fire the puck over the glass.
        out.stick_yaw = view.carry_yaw * (0.6f + 0.4f * std::sin(static_cast<float>(steps) * 0.08f));
        return true;
    }

    // Push: follow the line through the carrying spot toward the target.
    doing = "push";
    const float t0 = (view.x - bx) * dx + (view.z - bz) * dz;
    float tx = bx + dx * (t0 + 80.0f), tz = bz + dz * (t0 + 80.0f);
    view.keep_inside(tx, tz, 15.0f);
    bot_pilot::go_to(view, tx, tz, top * 0.85f, false, false, out);
    // Small errors are let be: a turn swings the blade sideways off the puck.
    if (heading_off < 0.12f) out.turn = TURNING_STATE_NONE;

    // Shoot: in range, in front of the net, and a sweep the blade can make
    // sends the puck to the aim.
    if (at_goal) {
        const float range = std::hypot(px - goal.x, pz - goal.z);
        const float in_front = (px - goal.x) * goal.open_x + (pz - goal.z) * goal.open_z;
        // The sweep that sends the puck from here to the aim, if one does.
        // The heading while the blade sweeps (a skater still turning turns on).
        const float sweep_heading = view.heading + view.turn_rate * SWEEP_STEPS * STEP_SIZE * 0.6f;
        const float needed =
            -view.carry_yaw * bot_pilot::wrap(bot_pilot::bearing(px, pz, aim_x, aim_z) - sweep_heading);
        const float share =
            SWEEP_SHORT - (needed - shot_turn(SWEEP_SHORT, view.forward_speed)) / SHOT_TURN_PER_SHARE;
        const bool touching = steps - touch_step <= SHOT_TOUCH_STEPS;
        if (range < skill.shot_range && in_front > 40.0f && share <= SWEEP_SHORT && share >= SWEEP_LONG &&
            touching) {
            shot_steps = SHOT_STEPS;
            shot_share = share;
        }
    }
    return true;
}

int bot_brain::plan_lanes(const bot_view& view, float px, float pz, float pressure, bot_lane* lanes) const
{
    int n = 0;
    auto add = [&](float bearing, float tolerance, float speed, float value) {
        if (n >= bot_striker::MAX_LANES) return;
        bot_lane& l = lanes[n++];
        l.bearing = bearing;
        l.tolerance = tolerance;
        l.speed = speed;
        l.value = value;
    };
    const float up = std::atan2(frame_ax, frame_az);
    const float half = view.opposing_goal.present && view.own_goal.present
                           ? std::hypot(view.opposing_goal.x - view.own_goal.x,
                                        view.opposing_goal.z - view.own_goal.z) * 0.5f
                           : view.half_length;
    const float pa = along(px, pz);
    const bot_view::goal& goal = view.opposing_goal;
    if (goal.present) {
        const float in_front = (px - goal.x) * goal.open_x + (pz - goal.z) * goal.open_z;
        const float range = std::hypot(px - goal.x, pz - goal.z);
        // A shot: worth more the nearer the net; the tolerance is the open
        // part of the mouth as seen from the puck.
        if (in_front > 30.0f && range < std::min(skill.shot_range, LOOSE_SHOT_RANGE) * 1.3f) {
            const float ax = goal.x + goal.open_z * aim_offset, az = goal.z - goal.open_x * aim_offset;
            const float open_half = std::max(4.0f, goal.width * 0.5f - 6.0f);
            add(bot_pilot::bearing(px, pz, ax, az), std::atan2(open_half, range) + 0.5f * skill.aim_error, SHOT_SPEED,
                900.0f - 1.2f * range);
        }
        // A soft push on toward the slot, to shoot from there.
        const float sx = goal.x + goal.open_x * 120.0f, sz = goal.z + goal.open_z * 120.0f;
        if (std::hypot(sx - px, sz - pz) > 60.0f)
            add(bot_pilot::bearing(px, pz, sx, sz), 0.3f, SLOT_PUSH_SPEED, in_front < 30.0f ? 300.0f : 220.0f);
    }
    // Passes: to a standing team mate (not the goalie) between 100 and 500
    // units away, led by where it skates while the puck travels; more for a
    // pass up the ice and with an opponent near, nothing through an
    // opponent.
    for (int i = 0; i < view.skater_count; ++i) {
        const bot_view::skater& s = view.skaters[i];
        if (!s.teammate || s.fallen) continue;
        if (s.controller && s.controller->brain.role == BOT_ROLE_GOALIE) continue;
        const float d0 = std::hypot(s.x - px, s.z - pz);
        if (d0 < 100.0f || d0 > 500.0f) continue;
        const float flight = d0 / PASS_SPEED;
        const float lx = s.x + s.vx * flight, lz = s.z + s.vz * flight;
        const float d = std::hypot(lx - px, lz - pz);
        if (d < 80.0f) continue;
        float value = (100.0f + 0.6f * (along(lx, lz) - pa)) * (0.5f + 0.5f * pressure);
        const float ux = (lx - px) / d, uz = (lz - pz) / d;
        for (int k = 0; k < view.skater_count; ++k) {
            const bot_view::skater& o = view.skaters[k];
            if (o.teammate || o.fallen) continue;
            const float t = (o.x - px) * ux + (o.z - pz) * uz;
            if (t < 0.0f || t > d + 30.0f) continue;
            if (std::fabs((o.x - px) * uz - (o.z - pz) * ux) < 45.0f) value -= 300.0f;
        }
        if (value > 0.0f)
            add(bot_pilot::bearing(px, pz, lx, lz), std::max(0.12f, std::atan2(45.0f, d)), PASS_SPEED, value);
    }
    // Up the ice anywhere: a clear from the own end, otherwise a touch that
    // keeps the puck going the right way; worth more the nearer an opponent.
    const bool own_end = pa < -half * 0.35f;
    if (own_end)
        add(up, 0.9f, CLEAR_SPEED, 80.0f + 120.0f * pressure);
    else
        add(up, 1.0f, ALONG_SPEED, 20.0f + 90.0f * pressure);
    // By the boards: along them, the way up the ice.
    float nx = 0.0f, nz = 0.0f;
    if (view.inside_boards(px, pz, nx, nz) < 25.0f) {
        const float ux = nz, uz = -nx;
        const float s = ux * frame_ax + uz * frame_az >= 0.0f ? 1.0f : -1.0f;
        const float ax = s * ux * std::cos(0.2f) + nx * std::sin(0.2f);
        const float az = s * uz * std::cos(0.2f) + nz * std::sin(0.2f);
        add(std::atan2(ax, az), 0.35f, own_end ? BOARDS_OUT_SPEED : BOARDS_SPEED, own_end ? 200.0f : 120.0f);
    }
    // Nothing back toward the own end (but from behind the opposing net,
    // where back is the way out to the slot), and nothing toward the own
    // net from in front of it.
    if (pa < half * 0.5f) add(up + 3.14159265f, 0.9f, 0.0f, -150.0f);
    if (view.own_goal.present) {
        const float dn = std::hypot(view.own_goal.x - px, view.own_goal.z - pz);
        if (dn < 350.0f)
            add(bot_pilot::bearing(px, pz, view.own_goal.x, view.own_goal.z), std::atan2(60.0f, dn) + 0.1f, 0.0f,
                -600.0f);
    }
    return n;
}

void bot_brain::strike_play(const bot_view& view, float px, float pz, skater_input& out)
{
    // How soon an opponent (not a goalie) gets to the puck, against this
    // bot: the nearer, the less time to line up.
    float mx = 0.0f, mz = 0.0f;
    const float mine = bot_striker::meet_steps(view, view.x, view.z, view.vx, view.vz, view.heading, view.top_speed,
                                               px, pz, seen_vx, seen_vz, mx, mz);
    float theirs = 1e9f;
    for (int i = 0; i < view.skater_count; ++i) {
        const bot_view::skater& s = view.skaters[i];
        if (s.teammate || s.fallen) continue;
        if (s.controller && s.controller->brain.role == BOT_ROLE_GOALIE) continue;
        theirs = std::min(theirs, bot_striker::meet_steps(view, s.x, s.z, s.vx, s.vz, s.heading, view.top_speed, px,
                                                          pz, seen_vx, seen_vz, mx, mz));
    }
    const float pressure = std::clamp(1.5f - (theirs - mine) / 150.0f, 0.3f, 1.5f);
    bot_lane lanes[bot_striker::MAX_LANES];
    const int n = plan_lanes(view, px, pz, pressure, lanes);
    striker.blocks = skill.level >= 2;
    striker.clears = skill.level >= 2;
    striker.urgent = skill.level >= 2 && loose_steps >= URGENT_LOOSE_STEPS;
    striker.play(view, px, pz, seen_vx, seen_vz, lanes, n, view.top_speed * skill.speed_share, pressure, out);
    doing = striker.doing;
}
