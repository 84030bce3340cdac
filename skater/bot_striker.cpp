#include "skater/bot_striker.h"

#include <algorithm>
#include <cmath>

#include "common/constants.h"
#include "skater/bot_pilot.h"
#include "skater/bot_view.h"

namespace {

constexpr float HALF_PI_F = 1.5707963f;
// The blade swings about a pivot by the skater's stick-side hip: PIVOT_FORWARD
// units ahead of the body's middle, the view's toe_side to the side. With
// the stick pitch at 0 the blade's middle lies BLADE_REACH from the pivot at
// BLADE_PER_YAW radians per unit of stick yaw. A sweep meets the puck
// between REACH_IN and REACH_OUT units out; the blade's far end reaches
// REACH_TIP.
constexpr float PIVOT_FORWARD = 4.0f;
constexpr float BLADE_REACH = 57.7f;
constexpr float REACH_IN = 47.0f;
constexpr float REACH_OUT = 65.0f;
constexpr float REACH_TIP = 67.0f;
// How much further than REACH_IN a scramble that backs off from a puck goes.
constexpr float BACK_OFF_MARGIN = 10.0f;
constexpr float BLADE_PER_YAW = 1.48f;
// The blade trails the asked-for yaw by about this many steps.
constexpr float BLADE_LAG_STEPS = 10.0f;
constexpr float YAW_MAX = STICK_YAW_LIMIT - 0.01f;
constexpr float BLADE_MAX = YAW_MAX * BLADE_PER_YAW;
// The blade waits this far (radians) short of where it meets the puck, so
// the sweep is up to speed by then.
constexpr float COCK = 0.9f;
// Stick pitch that lifts the blade clear over the puck.
constexpr float LIFT_PITCH = -0.6f;
// The blade's middle is down on the ice below this height (it rests at
// about 3 on the default rink, 19 lifted).
constexpr float BLADE_DOWN = 5.0f;
// A sweep looks this many steps ahead, and ends this many steps after the
// blade has come to rest at the far side, or once the puck has left it.
constexpr int32_t LOOK_STEPS = 45;
constexpr int32_t SWEEP_TAIL_STEPS = 10;
constexpr int32_t SWEEP_MAX_STEPS = 90;
// The puck's glide: velocity kept per step on the ice (friction and damping).
constexpr float GLIDE = 0.9983f;
// The skater comes onto the puck this much faster than the puck moves, and
// may be going faster by CLOSING_GAIN per square root of the units still to
// go.
constexpr float CLOSING_SPEED = 300.0f;
constexpr float CLOSING_GAIN = 70.0f;
// A sweep met at more than this (units/s, the puck against the pivot) is
// left alone: the blade then meets the puck with its end or edge.
constexpr float RELATIVE_MAX = 1000.0f;
// The puck leaves a little faster than the blade's middle moves.
constexpr float BLADE_SPEED_GAIN = 1.1f;
// Sweeps run between these rates (stick yaw per step): slower ones barely
// move the puck, faster ones swing the blade through it in one step.
constexpr float RATE_MIN = 0.005f;
constexpr float RATE_MAX = 0.032f;
// A blade held out for a puck to come to it moves no faster than this
// (stick yaw per step): a puck it meets on the way leaves no faster than a
// soft pass.
constexpr float HELD_RATE = 0.01f;
// A lane already planned for is kept unless another is this much better
// (units): a plan that flips from lane to lane never arrives.
constexpr float LANE_KEEP = 60.0f;
constexpr float PLAN_KEEP = 60.0f;
// Units a plan costs per radian its contact bearing lies off straight ahead:
// a sweep met far out to the side is weak, and lining up for one with the
// puck behind the skater's shoulder takes a tight turn beside the puck.
constexpr float BEARING_COST = 30.0f;
// Backing off from a puck under the skates that gets nowhere for this many
// steps gives way to skating out and round for ROUND_STEPS.
constexpr int32_t BLOCKED_STEPS = 40;
constexpr int32_t ROUND_STEPS = 70;
// Steps near the puck getting no nearer the spot, without a sweep, before
// any touch will do; BOARDS_IDLE_STEPS for a puck within BOARDS_NEAR of the
// boards and farther than NET_CLEAR from either net.
constexpr int32_t IDLE_STEPS = 100;
constexpr int32_t BOARDS_IDLE_STEPS = 60;
constexpr float BOARDS_NEAR = 45.0f;
constexpr float NET_CLEAR = 60.0f;
// A puck faster than this (units/s) is blocked rather than lined up for: a
// sweep cannot be met at that pace, and no skater catches it from behind.
// Lined up for, such a puck ran on past the chaser that stood beside its
// path (round the boards, often the length of the rink) while the chaser
// turned to follow it. A shot toward the net the skater attacks is left to
// go on.
constexpr float BLOCK_SPEED = 1700.0f;

float wrap(float a) { return bot_pilot::wrap(a); }

// Backing off straight back would run the skater into the boards (or into
// a net) within this many units.
constexpr float BACK_ROOM = 35.0f;

// Moves to get clear of a puck too close to swing at: straight back, or,
// when `clears`, straight ahead where the boards or a net are behind
// (backing into them the skater stood pinned with the puck at its skates).
void step_clear(const bot_view& view, float backward_speed, bool clears, skater_input& out)
{
    const float bx = view.x - std::sin(view.heading) * BACK_ROOM, bz = view.z - std::cos(view.heading) * BACK_ROOM;
    float nx = 0.0f, nz = 0.0f;
    const bool blocked = clears && (view.inside_boards(bx, bz, nx, nz) < 12.0f || view.in_net(bx, bz, 10.0f));
    out.turn = TURNING_STATE_NONE;
    if (blocked)
        out.move = view.forward_speed < backward_speed ? MOVEMENT_STATE_FORWARD : MOVEMENT_STATE_NONE;
    else
        out.move = view.forward_speed > -backward_speed ? MOVEMENT_STATE_BACKWARD : MOVEMENT_STATE_NONE;
}

// Where the stick's pivot is on the ice.
void pivot_of(const bot_view& view, float& cx, float& cz)
{
    const float h = view.heading;
    cx = view.x + std::cos(h) * view.toe_side + std::sin(h) * PIVOT_FORWARD;
    cz = view.z - std::sin(h) * view.toe_side + std::cos(h) * PIVOT_FORWARD;
}

// Within BLADE_FREE_NEAR units of its spot the blade waits where the sweep
// needs it, boards or not; farther off, and skating faster than
// BLADE_DRAG_SPEED units/s, its tip is kept BLADE_CLEAR units off them.
// Slower, a blade along the boards does no harm, and it stops a puck
// sliding along them.
constexpr float BLADE_FREE_NEAR = 40.0f;
constexpr float BLADE_CLEAR = 3.0f;
constexpr float BLADE_DRAG_SPEED = 400.0f;

// The blade angle (from the heading) nearest `angle` at which the blade's
// tip stays off the boards, while the skater is still skating to its spot:
// cocked out toward boards beside it, the blade dragged along them and
// pulled the skater round into them, and it stood there pinned, turning
// the wrong way, a second or more.
float held_clear_of_boards(const bot_view& view, float angle, float to_spot)
{
    if (to_spot < BLADE_FREE_NEAR || view.forward_speed < BLADE_DRAG_SPEED) return angle;
    float cx = 0.0f, cz = 0.0f, nx = 0.0f, nz = 0.0f;
    pivot_of(view, cx, cz);
    const auto clear = [&](float a) {
        const float w = view.heading + a;
        return view.inside_boards(cx + REACH_TIP * std::sin(w), cz + REACH_TIP * std::cos(w), nx, nz) >= BLADE_CLEAR;
    };
    if (clear(angle)) return angle;
    // Toward straight ahead first: the other side may lie along the boards
    // too, and ahead is where the sweep comes from.
    const float step = angle > 0.0f ? -0.2f : 0.2f;
    for (float a = angle + step; std::fabs(a) <= BLADE_MAX; a += step)
        if (clear(a)) return a;
    return angle;
}

}  // namespace

float bot_striker::eased_yaw(float from, float to)
{
    return from + std::clamp(to - from, -HELD_RATE, HELD_RATE);
}

void bot_striker::reset()
{
    planned = false;
    lane = -1;
    scramble_backing = false;
}

void bot_striker::slide(float px, float pz, float vx, float vz, float steps, float& x, float& z)
{
    const float n = std::max(0.0f, steps);
    const float travel = STEP_SIZE * (1.0f - std::pow(GLIDE, n)) / (1.0f - GLIDE);
    x = px + vx * travel;
    z = pz + vz * travel;
}

float bot_striker::meet_steps(const bot_view& view, float x, float z, float vx, float vz, float heading, float top,
                              float px, float pz, float pvx, float pvz, float& mx, float& mz)
{
    // The skater turns toward the puck at about 1.5 radians a match second
    // (83 steps a radian) and skates at the mean of its speed now and its
    // top speed; the puck slides on, inside the boards. The blade reaches
    // about 50 units.
    const float speed_now = std::max(0.0f, vx * std::sin(heading) + vz * std::cos(heading));
    const float cruise = std::max(500.0f, 0.5f * (speed_now + top)) * STEP_SIZE;
    float t = 0.0f;
    for (int i = 0; i < 60; ++i, t += 10.0f) {
        slide(px, pz, pvx, pvz, t, mx, mz);
        view.keep_inside(mx, mz, 4.0f);
        const float d = std::hypot(mx - x, mz - z);
        // The skating alone takes longer: no need to reckon the turn.
        const float skate = std::max(0.0f, d - 50.0f) / cruise;
        if (skate > t) continue;
        const float turn = d > 20.0f ? std::fabs(wrap(std::atan2(mx - x, mz - z) - heading)) : 0.0f;
        if (turn * 83.0f + skate <= t) return t;
    }
    const float d = std::hypot(mx - x, mz - z);
    return t + d / cruise;
}

float bot_striker::outcome(float heading, float bearing, float sweep_dir, float blade_speed, float vx, float vz,
                           float pvx, float pvz)
{
    // The face pushes the puck off square to the blade's path: with the
    // sweep's speed along the face's normal, the skater's own velocity along
    // it too, and most of the puck's own slide along the face. Fast sweeps
    // send it a little further round (measured: about 0.18 radians at 3500
    // units/s), as the blade grips the puck while it turns.
    const float spin = 0.18f * std::clamp((blade_speed - 1200.0f) / 1500.0f, 0.0f, 1.0f);
    const float n = heading + bearing + sweep_dir * (HALF_PI_F + spin);
    const float nx = std::sin(n), nz = std::cos(n);
    const float sx = std::sin(heading + bearing), sz = std::cos(heading + bearing);
    const float normal = std::max(blade_speed + vx * nx + vz * nz, pvx * nx + pvz * nz);
    const float along = 0.3f * (vx * sx + vz * sz) + 0.7f * (pvx * sx + pvz * sz);
    return std::atan2(normal * nx + along * sx, normal * nz + along * sz);
}

float bot_striker::sweep_speed(float rate)
{
    return BLADE_SPEED_GAIN * rate * BLADE_PER_YAW * BLADE_REACH / STEP_SIZE;
}

float bot_striker::blade_angle(const bot_view& view)
{
    return std::atan2(view.blade_side - view.toe_side, view.blade_forward - PIVOT_FORWARD);
}

void bot_striker::puck_from_pivot(const bot_view& view, float& side, float& fwd)
{
    const float h = view.heading, rx = std::cos(h), rz = -std::sin(h), fx = std::sin(h), fz = std::cos(h);
    float cx = 0.0f, cz = 0.0f;
    pivot_of(view, cx, cz);
    const float dx = view.puck_x - cx, dz = view.puck_z - cz;
    side = dx * rx + dz * rz;
    fwd = dx * fx + dz * fz;
}

float bot_striker::rate_for(const bot_view& view, float puck_speed, float sweep_dir, float bearing) const
{
    // The skater's own speed along the blade's path adds to the sweep's.
    const float onto = -sweep_dir * std::sin(bearing);
    const float along_path = std::max(0.0f, view.forward_speed * onto);
    return std::clamp((puck_speed - along_path) / sweep_speed(1.0f), RATE_MIN, RATE_MAX);
}

bool bot_striker::predict_sweep(const bot_view& view, float sweep_dir, float rate, float& leaves) const
{
    // A lifted blade (or one still coming down) would pass over the puck.
    if (view.blade_y > BLADE_DOWN) return false;
    float blade = blade_angle(view);
    float asked = blade;
    float blade_before = blade;
    const float end = sweep_dir * BLADE_MAX;
    float before = 0.0f;
    for (int32_t t = 1; t <= LOOK_STEPS; ++t) {
        asked = sweep_dir > 0.0f ? std::min(end, asked + rate * BLADE_PER_YAW)
                                 : std::max(end, asked - rate * BLADE_PER_YAW);
        blade_before = blade;
        blade += (asked - blade) / BLADE_LAG_STEPS;
        const float dt = static_cast<float>(t) * STEP_SIZE;
        const float h = view.heading + view.turn_rate * dt;
        const float sx = view.x + view.vx * dt, sz = view.z + view.vz * dt;
        const float rx = std::cos(h), rz = -std::sin(h), fx = std::sin(h), fz = std::cos(h);
        const float pivot_x = sx + rx * view.toe_side + fx * PIVOT_FORWARD;
        const float pivot_z = sz + rz * view.toe_side + fz * PIVOT_FORWARD;
        float qx = 0.0f, qz = 0.0f;
        slide(view.puck_x, view.puck_z, view.puck_vx, view.puck_vz, static_cast<float>(t), qx, qz);
        const float dx = qx - pivot_x, dz = qz - pivot_z;
        const float side = dx * rx + dz * rz, fwd = dx * fx + dz * fz;
        const float d = std::hypot(side, fwd);
        const float at = std::atan2(side, fwd);
        const float gap = sweep_dir * wrap(blade - at);  // > 0: the blade has passed the puck's bearing
        const bool in_reach = d >= REACH_IN && d <= REACH_OUT;
        if (t > 1 && in_reach && before < 0.0f && gap >= 0.0f) {
            const float blade_speed = BLADE_SPEED_GAIN * std::fabs(blade - blade_before) * d / STEP_SIZE;
            const float glide = std::pow(GLIDE, static_cast<float>(t));
            const float pvx = view.puck_vx * glide, pvz = view.puck_vz * glide;
            // The puck against the pivot, which moves with the body and its turn.
            const float wx = view.vx + view.turn_rate * (pivot_z - sz), wz = view.vz - view.turn_rate * (pivot_x - sx);
            if (std::hypot(pvx - wx, pvz - wz) > RELATIVE_MAX) return false;
            leaves = outcome(h, at, sweep_dir, blade_speed, view.vx, view.vz, pvx, pvz);
            return true;
        }
        // Already past it at the start: this sweep would miss.
        if (t == 1 && in_reach && gap >= 0.0f && gap < 0.6f) return false;
        before = gap;
    }
    return false;
}

float bot_striker::contact_heading(float bearing, float sweep_dir, float target, float rate, float pvx, float pvz)
{
    // The skater comes onto the puck a little faster than the puck moves.
    const float blade_speed = sweep_speed(rate);
    float h = wrap(target - bearing - sweep_dir * HALF_PI_F);
    for (int i = 0; i < 3; ++i) {
        const float closing = std::max(0.0f, pvx * std::sin(h) + pvz * std::cos(h)) + CLOSING_SPEED;
        const float leaves =
            outcome(h, bearing, sweep_dir, blade_speed, closing * std::sin(h), closing * std::cos(h), pvx, pvz);
        h = wrap(h + wrap(target - leaves));
    }
    return h;
}

float bot_striker::lane_worth(const bot_lane* lanes, int lane_count, float bearing)
{
    // Full worth within a lane's tolerance, falling to none at three times
    // it; the best lane counts, and a lane of negative worth (toward the own
    // net) counts against.
    float good = 0.0f, bad = 0.0f;
    for (int i = 0; i < lane_count && i < MAX_LANES; ++i) {
        const float off = std::fabs(wrap(bearing - lanes[i].bearing));
        const float share = std::clamp(1.5f - 0.5f * off / std::max(lanes[i].tolerance, 0.01f), 0.0f, 1.0f);
        const float w = lanes[i].value * share;
        good = std::max(good, w);
        bad = std::min(bad, w);
    }
    return good + bad;
}

float bot_striker::approach_cost(const bot_view& view, float speed, float qx, float qz, float h)
{
    // Units of skating, the turns counted as skating: turning toward the
    // spot now costs more the faster the skater goes (it turns wider), and
    // the turn onto the line at the spot costs what a hook in takes. A spot
    // just behind, facing the right way, is backed onto.
    const float tx = qx - view.x, tz = qz - view.z;
    const float hx = std::sin(view.heading), hz = std::cos(view.heading);
    const float fwd = tx * hx + tz * hz, side = tx * hz - tz * hx;
    if (fwd < 0.0f && fwd > -40.0f && std::fabs(side) < 8.0f && std::fabs(wrap(h - view.heading)) < 0.3f)
        return -fwd * 1.5f;
    const float d = std::hypot(tx, tz);
    const float toward = d > 30.0f ? std::atan2(tx, tz) : h;
    const float turn_now = std::fabs(wrap(toward - view.heading));
    const float turn_line = std::fabs(wrap(h - toward));
    return d + turn_now * (80.0f + 0.15f * speed) + turn_line * 120.0f;
}

bot_striker::plan bot_striker::best_plan(const bot_view& view, float cx, float cz, float pvx, float pvz, float target,
                                         float rate, bool same_lane) const
{
    static const float bearings[] = {-1.05f, -0.7f, -0.35f, 0.0f, 0.35f, 0.7f, 1.05f};
    const float speed = std::max(0.0f, view.forward_speed);
    plan best;
    for (float d_sweep : {1.0f, -1.0f}) {
        for (float b : bearings) {
            const float h = contact_heading(b, d_sweep, target, rate, pvx, pvz);
            const float fx = std::sin(h), fz = std::cos(h), rx = std::cos(h), rz = -std::sin(h);
            const float qx = cx - BLADE_REACH * std::sin(h + b) - rx * view.toe_side - fx * PIVOT_FORWARD;
            const float qz = cz - BLADE_REACH * std::cos(h + b) - rz * view.toe_side - fz * PIVOT_FORWARD;
            // The body and the blade's way to the puck must lie inside the
            // boards and clear of the nets: a blade pressed on them never
            // gets round. Its far end may scrape the boards.
            const float cocked = std::clamp(b - d_sweep * COCK, -BLADE_MAX, BLADE_MAX);
            const float pivot_x = qx + rx * view.toe_side + fx * PIVOT_FORWARD;
            const float pivot_z = qz + rz * view.toe_side + fz * PIVOT_FORWARD;
            float nx = 0.0f, nz = 0.0f, blocked = 0.0f;
            if (view.inside_boards(qx, qz, nx, nz) < 12.0f || view.in_net(qx, qz, 16.0f)) blocked += 400.0f;
            for (float f : {0.0f, 0.5f}) {
                const float a = h + cocked + (b - cocked) * f;
                const float ax = std::sin(a), az = std::cos(a);
                const float mid_x = pivot_x + BLADE_REACH * ax, mid_z = pivot_z + BLADE_REACH * az;
                if (view.in_net(mid_x, mid_z, 2.0f)) blocked += 300.0f;
                if (view.inside_boards(mid_x, mid_z, nx, nz) < 0.0f) blocked += 300.0f;
                if (view.inside_boards(pivot_x + REACH_TIP * ax, pivot_z + REACH_TIP * az, nx, nz) < -8.0f)
                    blocked += 100.0f;
            }
            // Room for the blade to get up to speed before it meets the puck.
            const float room = std::fabs(b - cocked);
            float cost = approach_cost(view, speed, qx, qz, h) + std::fabs(b) * BEARING_COST +
                         std::max(0.0f, 0.6f - room) * 200.0f + blocked;
            if (same_lane && planned && (d_sweep > 0.0f) == (dir > 0.0f) && std::fabs(b - contact_bearing) < 0.2f)
                cost -= PLAN_KEEP;
            if (cost < best.cost) {
                best.cost = cost;
                best.dir = d_sweep;
                best.bearing = b;
                best.heading = h;
                best.spot_x = qx;
                best.spot_z = qz;
            }
        }
    }
    return best;
}

void bot_striker::sweep_step(const bot_view& view, skater_input& out)
{
    ++swing_steps;
    swing_yaw = dir > 0.0f ? std::min(YAW_MAX, swing_yaw + swing_rate) : std::max(-YAW_MAX, swing_yaw - swing_rate);
    out.stick_yaw = swing_yaw;
    out.stick_pitch = 0.0f;
    out.move = MOVEMENT_STATE_NONE;
    out.turn = TURNING_STATE_NONE;
    doing = "sweep";
    if (view.puck_on_stick) swing_touched = true;
    if (std::fabs(swing_yaw) >= YAW_MAX && sweep_end <= 0.0f) sweep_end = static_cast<float>(swing_steps);
    const bool done = (swing_touched && !view.puck_on_stick) ||
                      (sweep_end > 0.0f && swing_steps > static_cast<int32_t>(sweep_end) + SWEEP_TAIL_STEPS) ||
                      swing_steps > SWEEP_MAX_STEPS;
    if (done) {
        swing_steps = 0;
        planned = false;
        lane = -1;
    }
}

bool bot_striker::scramble(const bot_view& view, const bot_lane* lanes, int lane_count, skater_input& out)
{
    doing = "scramble";
    const float h = view.heading;
    float side = 0.0f, fwd = 0.0f;
    puck_from_pivot(view, side, fwd);
    const float d = std::hypot(side, fwd), at = std::atan2(side, fwd);
    constexpr float SCRAMBLE_RATE = 0.02f;
    if (d >= REACH_IN - 6.0f && d <= REACH_TIP && std::fabs(at) < BLADE_MAX) {
        // Sweep through it: the way that sends it off worth more, or else
        // the way the blade must swing to get to it.
        float best = -1e9f, way = 0.0f;
        for (float d_sweep : {1.0f, -1.0f}) {
            float leaves = 0.0f;
            if (!predict_sweep(view, d_sweep, SCRAMBLE_RATE, leaves)) continue;
            const float worth = lane_worth(lanes, lane_count, leaves);
            if (worth > best) {
                best = worth;
                way = d_sweep;
            }
        }
        if (way == 0.0f) {
            // No sweep the look-ahead trusts: the way the blade must swing
            // to get to the puck, reckoned as if it met it where it is.
            way = wrap(at - blade_angle(view)) >= 0.0f ? 1.0f : -1.0f;
            best = lane_worth(lanes, lane_count,
                              outcome(h, at, way, sweep_speed(SCRAMBLE_RATE), view.vx, view.vz, view.puck_vx,
                                      view.puck_vz));
        }
        if (best > -20.0f) {
            sweep_worth = best;
            sweep_leaves = -9.0f;  // not predicted
            idle_steps = 0;
            planned = false;
            dir = way;
            swing_steps = 1;
            swing_rate = SCRAMBLE_RATE;
            swing_yaw = std::clamp(blade_angle(view) / BLADE_PER_YAW, -YAW_MAX, YAW_MAX);
            swing_touched = false;
            sweep_end = 0.0f;
            sweep_step(view, out);
            return true;
        }
    }
    // Out of reach, or only a touch toward the own net: skate for a point
    // that brings the puck in front of the blade, the blade reaching for it.
    // The point is reckoned along the line from the body to the puck, not
    // along the heading: tied to the heading it turns with the skater, and
    // the skater circles the puck without ever getting the blade to it.
    const float to_puck = std::hypot(view.puck_x - view.x, view.puck_z - view.z);
    // Coming through the puck along a line that would drag it toward the
    // own net, come in from the nearest side that does not.
    const float straight = std::atan2(view.puck_x - view.x, view.puck_z - view.z);
    float bh = straight;
    for (float turn = 0.0f; turn < 1.6f; turn += 0.2f) {
        if (lane_worth(lanes, lane_count, straight + turn) >= -20.0f) { bh = straight + turn; break; }
        if (lane_worth(lanes, lane_count, straight - turn) >= -20.0f) { bh = straight - turn; break; }
    }
    const float brx = std::cos(bh), brz = -std::sin(bh), bfx = std::sin(bh), bfz = std::cos(bh);
    const float tx = view.puck_x - brx * view.toe_side - bfx * BLADE_REACH;
    const float tz = view.puck_z - brz * view.toe_side - bfz * BLADE_REACH;
    const float to_point = std::hypot(tx - view.x, tz - view.z);
    // Too close to swing at: back off until a little clear. Backing off only
    // to the edge of reach, the skater stood there switching every few steps
    // between backing off and turning for its point (which lies behind it
    // there), and never got the blade on.
    scramble_backing = to_puck < (scramble_backing ? REACH_IN + BACK_OFF_MARGIN : REACH_IN) && fwd > -10.0f;
    if (scramble_backing) {
        step_clear(view, 200.0f, clears, out);
        if (clears && std::fabs(side) > std::max(fwd, 0.0f)) bot_pilot::turn_toward(view, straight, 0.1f, out);
    } else if (to_puck < BLADE_REACH && fwd <= -10.0f) {
        // Close by, at the side or behind: turn about onto it where it
        // lies. The point lies on the far side of the skater from the puck
        // then, and skating for it the skater turned the puck further
        // behind it, circling beside a puck on the boards for seconds.
        bot_pilot::turn_toward(view, straight, 0.1f, out);
        out.move = MOVEMENT_STATE_NONE;
    } else {
        bot_pilot::go_to(view, tx, tz, std::min(500.0f, 150.0f + 3.0f * to_point), false, false, out);
    }
    // The blade reaching for the puck on the way: any touch will do here,
    // but not one that drags it back toward the own net as the skater turns.
    out.stick_yaw = std::clamp(at / BLADE_PER_YAW, -YAW_MAX, YAW_MAX);
    if (view.puck_on_stick && std::hypot(view.puck_vx, view.puck_vz) > 150.0f &&
        lane_worth(lanes, lane_count, std::atan2(view.puck_vx, view.puck_vz)) < -20.0f)
        out.stick_pitch = LIFT_PITCH;
    if (idle_steps > 3 * IDLE_STEPS) {
        idle_steps = 0;
        closest_spot = 1e9f;
        round_steps = ROUND_STEPS;
    }
    return false;
}

bool bot_striker::blade_crossing(const bot_view& view, float qx, float qz, float lx, float lz, float lead,
                                 float& angle)
{
    const float h = view.heading;
    float cx = 0.0f, cz = 0.0f;
    pivot_of(view, cx, cz);
    const float blade_now = blade_angle(view);
    const float wx = cx - qx, wz = cz - qz;
    const float t0 = wx * lx + wz * lz, off = wx * lz - wz * lx;
    if (std::fabs(off) > BLADE_REACH) return false;
    const float half = std::sqrt(BLADE_REACH * BLADE_REACH - off * off);
    float best = 1e9f;
    for (float t : {t0 - half, t0 + half}) {
        if (t < 0.0f) continue;
        const float a = wrap(bot_pilot::bearing(cx, cz, qx + lx * t, qz + lz * t) - h);
        const float swing = std::fabs(a - blade_now);
        if (std::fabs(a) > BLADE_MAX || (t < lead && swing * BLADE_REACH > 10.0f)) continue;
        if (swing < best) {
            best = swing;
            angle = a;
        }
    }
    return best < 1e9f;
}

void bot_striker::blade_across(const bot_view& view, float ux, float uz, skater_input& out)
{
    // The puck as it is now (the hands are quicker than the legs); out of
    // reach, the blade as near its path as it goes.
    const float pv = std::hypot(view.puck_vx, view.puck_vz);
    float lx = ux, lz = uz;
    if (pv > 1.0f) {
        lx = view.puck_vx / pv;
        lz = view.puck_vz / pv;
    }
    float angle = 0.0f;
    if (!blade_crossing(view, view.puck_x, view.puck_z, lx, lz, pv * STEP_SIZE * BLADE_LAG_STEPS, angle)) {
        float cx = 0.0f, cz = 0.0f;
        pivot_of(view, cx, cz);
        const float t0 = std::max(0.0f, (cx - view.puck_x) * lx + (cz - view.puck_z) * lz);
        angle = wrap(bot_pilot::bearing(cx, cz, view.puck_x + lx * t0, view.puck_z + lz * t0) - view.heading);
    }
    out.stick_yaw = std::clamp(angle / BLADE_PER_YAW, -YAW_MAX, YAW_MAX);
    out.stick_pitch = 0.0f;
}

bool bot_striker::too_fast(const bot_view& view, float px, float pz, float vx, float vz)
{
    const float speed = std::hypot(vx, vz);
    if (speed < BLOCK_SPEED) return false;
    const bot_view::goal& goal = view.opposing_goal;
    if (goal.present) {
        const float gd = std::hypot(goal.x - px, goal.z - pz);
        const float off = std::fabs(wrap(std::atan2(vx, vz) - bot_pilot::bearing(px, pz, goal.x, goal.z)));
        if (gd < 450.0f && off < std::atan2(goal.width * 0.5f + 25.0f, gd)) return false;
    }
    return true;
}

bool bot_striker::stop_fast_puck(const bot_view& view, float px, float pz, float vx, float vz, skater_input& out)
{
    const float speed = std::hypot(vx, vz);
    if (speed < 1.0f) return false;
    float angle = 0.0f;
    if (!blade_crossing(view, px, pz, vx / speed, vz / speed, 0.0f, angle)) return false;
    // Stand still: a turn swings the blade off the path.
    out.move = std::fabs(view.forward_speed) > 60.0f ? MOVEMENT_STATE_STOPPED : MOVEMENT_STATE_NONE;
    out.turn = TURNING_STATE_NONE;
    blade_across(view, vx / speed, vz / speed, out);
    return true;
}

bool bot_striker::block(const bot_view& view, float px, float pz, float vx, float vz, float top_speed,
                        skater_input& out)
{
    if (!too_fast(view, px, pz, vx, vz)) return false;
    if (stop_fast_puck(view, px, pz, vx, vz, out)) {
        doing = "block";
        return true;
    }
    // The nearest point of the puck's path the skater can get to, its blade
    // reaching across it, before the puck does, while the puck is still too
    // fast. The path is followed along the boards for a puck already
    // sliding along them; one yet to meet them bounces off who knows where.
    const float speed = std::hypot(vx, vz);
    const float cruise = std::max(500.0f, 0.5f * (std::max(0.0f, view.forward_speed) + top_speed)) * STEP_SIZE;
    const float reach = BLADE_REACH + PIVOT_FORWARD + std::fabs(view.toe_side);
    float bnx = 0.0f, bnz = 0.0f;
    const bool on_boards = view.inside_boards(px, pz, bnx, bnz) < 30.0f;
    float mx = 0.0f, mz = 0.0f, mt = -1.0f, nearest = 1e9f;
    for (float t = 0.0f; t <= 400.0f && speed * std::pow(GLIDE, t) >= BLOCK_SPEED; t += 5.0f) {
        float qx = 0.0f, qz = 0.0f;
        slide(px, pz, vx, vz, t, qx, qz);
        const float free_x = qx, free_z = qz;
        view.keep_inside(qx, qz, 4.0f);
        if (!on_boards && std::hypot(qx - free_x, qz - free_z) > 8.0f) break;
        const float d = std::hypot(qx - view.x, qz - view.z);
        if (d < nearest && std::max(0.0f, d - reach) <= t * cruise) {
            nearest = d;
            mx = qx;
            mz = qz;
            mt = t;
        }
    }
    if (mt < 0.0f) return false;
    // The path's way there; a skater behind the puck cannot block it.
    float ux = vx / speed, uz = vz / speed;
    float ax = 0.0f, az = 0.0f;
    slide(px, pz, vx, vz, mt + 8.0f, ax, az);
    view.keep_inside(ax, az, 4.0f);
    const float ul = std::hypot(ax - mx, az - mz);
    if (ul >= 1.0f) {
        ux = (ax - mx) / ul;
        uz = (az - mz) / ul;
    }
    if ((view.x - mx) * ux + (view.z - mz) * uz < -20.0f) return false;
    // Skate to where the pivot is a blade's reach from the path, facing it:
    // the blade straight ahead then lies square across it.
    const float lateral = (view.x - mx) * uz - (view.z - mz) * ux;
    const float n_x = lateral >= 0.0f ? uz : -uz, n_z = lateral >= 0.0f ? -ux : ux;
    const float h = std::atan2(-n_x, -n_z);
    const float fx = std::sin(h), fz = std::cos(h), rx = std::cos(h), rz = -std::sin(h);
    float bx = mx + n_x * BLADE_REACH - rx * view.toe_side - fx * PIVOT_FORWARD;
    float bz = mz + n_z * BLADE_REACH - rz * view.toe_side - fz * PIVOT_FORWARD;
    view.keep_inside(bx, bz, 12.0f);
    if (std::hypot(bx - view.x, bz - view.z) > 20.0f) {
        bot_pilot::go_to(view, bx, bz, top_speed, false, false, out);
    } else {
        out.move = std::fabs(view.forward_speed) > 60.0f ? MOVEMENT_STATE_STOPPED : MOVEMENT_STATE_NONE;
        out.turn = TURNING_STATE_NONE;
        if (out.move == MOVEMENT_STATE_NONE) bot_pilot::turn_toward(view, h, 0.1f, out);
    }
    blade_across(view, ux, uz, out);
    doing = "block";
    return true;
}

bool bot_striker::play(const bot_view& view, float px, float pz, float vx, float vz, const bot_lane* lanes,
                       int lane_count, float top_speed, float pressure, skater_input& out)
{
    out.stick_pitch = 0.0f;
    if (swing_steps > 0) {
        sweep_step(view, out);
        return true;
    }
    if (!lanes || lane_count <= 0) {
        reset();
        return false;
    }
    if (blocks && block(view, px, pz, vx, vz, top_speed, out)) {
        reset();
        idle_steps = 0;
        return false;
    }
    // Near the puck a good while without a sweep (a plan the skater never
    // gets to, a crowd, the boards): take any touch that does not send the
    // puck at the own net.
    if (std::hypot(view.puck_x - view.x, view.puck_z - view.z) < 120.0f) {
        ++idle_steps;
    } else {
        idle_steps = 0;
        closest_spot = 1e9f;
        scramble_backing = false;
    }
    // By the boards a plan seldom comes off (the blade meets the boards, and
    // a puck creeping along them keeps moving the spot on): a crowd of
    // chasers trailed such pucks for seconds. Any touch sooner there, and
    // anywhere once the puck has lain loose long, but not by a net, where
    // the scramble's way in may lie through the net.
    if (idle_steps > BOARDS_IDLE_STEPS) {
        float bnx = 0.0f, bnz = 0.0f;
        const bool by_net = view.in_net(view.puck_x, view.puck_z, NET_CLEAR);
        const bool by_boards = view.inside_boards(view.puck_x, view.puck_z, bnx, bnz) < BOARDS_NEAR;
        const bool sooner = (by_boards || urgent) && !by_net;
        if (idle_steps > (sooner ? BOARDS_IDLE_STEPS : IDLE_STEPS)) return scramble(view, lanes, lane_count, out);
    }
    // Where the skater meets the puck, and the puck's velocity then.
    float cx = px, cz = pz;
    const float steps = meet_steps(view, view.x, view.z, view.vx, view.vz, view.heading, top_speed, px, pz, vx, vz,
                                   cx, cz);
    const float glide = std::pow(GLIDE, std::min(steps, 600.0f));
    const float cvx = vx * glide, cvz = vz * glide;

    // The lane worth most for what it costs to line up for.
    plan chosen;
    int32_t chosen_lane = -1;
    float best_net = 1e9f;
    for (int i = 0; i < lane_count && i < MAX_LANES; ++i) {
        if (lanes[i].value <= 0.0f) continue;
        const float rate = std::clamp(lanes[i].speed / sweep_speed(1.0f), RATE_MIN, RATE_MAX);
        const bool same = planned && i == lane;
        const plan p = best_plan(view, cx, cz, cvx, cvz, lanes[i].bearing, rate, same);
        const float net = p.cost * pressure - lanes[i].value - (same ? LANE_KEEP : 0.0f);
        if (net < best_net) {
            best_net = net;
            chosen = p;
            chosen_lane = i;
        }
    }
    if (chosen_lane < 0) {
        reset();
        return false;
    }
    planned = true;
    lane = chosen_lane;
    dir = chosen.dir;
    contact_bearing = chosen.bearing;
    plan_cost = chosen.cost;

    // Steer for the spot where the body must be when the blade meets the
    // puck, along the line it must come in on: aim at a point on that line
    // behind the spot, as far back as the skater is off the line (so it
    // hooks in along it) but no nearer than a speed's worth of look-ahead;
    // past the spot, on through it.
    const float h = chosen.heading;
    const float qx = chosen.spot_x, qz = chosen.spot_z;
    const float fx = std::sin(h), fz = std::cos(h), rx = std::cos(h), rz = -std::sin(h);
    const float to_spot = std::hypot(qx - view.x, qz - view.z);
    const float behind = -((view.x - qx) * fx + (view.z - qz) * fz);
    const float off_line = std::fabs((view.x - qx) * rx + (view.z - qz) * rz);
    // Still closing in on the spot is not being idle. A spot that has
    // moved (the puck did, or the plan changed) starts the measure afresh.
    if (std::hypot(qx - closest_x, qz - closest_z) > 25.0f) {
        closest_x = qx;
        closest_z = qz;
        closest_spot = to_spot;
    }
    if (to_spot < closest_spot - 4.0f) {
        closest_spot = to_spot;
        idle_steps = 0;
    }
    const float look = std::max(40.0f, 0.1f * std::max(0.0f, view.forward_speed));
    const float back = std::clamp(std::max(behind - look, 0.8f * off_line), 0.0f, std::min(0.8f * to_spot, 150.0f));
    const float ax = behind > 0.0f ? qx - fx * back : qx + fx * 40.0f;
    const float az = behind > 0.0f ? qz - fz * back : qz + fz * 40.0f;
    const float puck_along = std::max(0.0f, cvx * fx + cvz * fz);
    const float wish =
        std::min(top_speed, puck_along + CLOSING_SPEED + CLOSING_GAIN * std::sqrt(std::max(0.0f, to_spot - 20.0f)));
    bot_pilot::go_to(view, ax, az, wish, false, to_spot > 80.0f, out);
    doing = "line up";
    spot_x = qx;
    spot_z = qz;
    aim_x = ax;
    aim_z = az;

    // On the spot: stand, turning onto the heading the sweep wants, and let
    // the sweep come. Too close to sweep (under the skates, as after a
    // faceoff drop): back off.
    {
        float side = 0.0f, fwd = 0.0f;
        puck_from_pivot(view, side, fwd);
        // Skating by the puck on the way round to the spot is not being on
        // top of it: only near the spot or slow is it in the way.
        const bool under = std::hypot(side, fwd) < REACH_IN - 3.0f && fwd > -10.0f &&
                           (to_spot < 40.0f || std::fabs(view.forward_speed) < 200.0f);
        // Backing off gets nowhere (the boards or a skater behind): skate
        // out and round for a while instead.
        if (under && view.forward_speed > -40.0f) ++blocked_steps; else if (!under) blocked_steps = 0;
        if (blocked_steps > BLOCKED_STEPS) {
            blocked_steps = 0;
            round_steps = ROUND_STEPS;
        }
        if (round_steps > 0) {
            --round_steps;
            float nx = 0.0f, nz = 0.0f;
            view.inside_boards(view.puck_x, view.puck_z, nx, nz);
            // Out from the puck toward the middle of the rink, to its side.
            const float ox = view.puck_x + nx * 90.0f + nz * 60.0f, oz = view.puck_z + nz * 90.0f - nx * 60.0f;
            bot_pilot::go_to(view, ox, oz, 600.0f, false, true, out);
            out.stick_pitch = -0.6f;
            doing = "round out";
            return false;
        }
        if (under) {
            step_clear(view, 250.0f, clears, out);
            doing = "back off";
        } else if (to_spot < 12.0f) {
            out.move = std::fabs(view.forward_speed) > 120.0f ? MOVEMENT_STATE_STOPPED : MOVEMENT_STATE_NONE;
            out.turn = TURNING_STATE_NONE;
            if (out.move == MOVEMENT_STATE_NONE) bot_pilot::turn_toward(view, h, 0.08f, out);
            doing = "on spot";
        }
    }

    // The blade waits short of the contact bearing, on the side it sweeps
    // from. On its way there it is lifted over a puck in its path, and kept
    // where it is until it is up: the arm swings faster than the blade
    // lifts, and swung across the puck still down, the blade knocked it away
    // unplanned as hard as a shot.
    const float cocked = std::clamp(contact_bearing - dir * COCK, -BLADE_MAX, BLADE_MAX);
    out.stick_yaw = held_clear_of_boards(view, cocked, to_spot) / BLADE_PER_YAW;
    {
        float side = 0.0f, fwd = 0.0f;
        puck_from_pivot(view, side, fwd);
        const float d = std::hypot(side, fwd), at = std::atan2(side, fwd);
        const float blade = blade_angle(view);
        const float lo = std::min(blade, cocked) - 0.25f, hi = std::max(blade, cocked) + 0.25f;
        if (d > REACH_IN - 12.0f && d < REACH_TIP + 6.0f && at > lo && at < hi && std::fabs(blade - cocked) > 0.15f) {
            out.stick_pitch = LIFT_PITCH;
            if (view.blade_y < BLADE_DOWN) out.stick_yaw = last_yaw;
        }
    }

    // Sweep when a sweep begun now, either way, sends the puck off worth at
    // least what the plan is still worth.
    const float rate = rate_for(view, lanes[lane].speed, dir, contact_bearing);
    const float plan_worth = lanes[lane].value - plan_cost * pressure;
    float best_worth = urgent ? -20.0f : 0.0f, best_dir = 0.0f, best_leaves = 0.0f;
    for (float d_sweep : {dir, -dir}) {
        float leaves = 0.0f;
        if (!predict_sweep(view, d_sweep, rate, leaves)) continue;
        const float worth = lane_worth(lanes, lane_count, leaves);
        if (worth > best_worth) {
            best_worth = worth;
            best_dir = d_sweep;
            best_leaves = leaves;
        }
    }
    if (best_dir == 0.0f || (best_worth < plan_worth && !urgent)) return false;
    dir = best_dir;
    sweep_leaves = best_leaves;
    sweep_worth = best_worth;
    idle_steps = 0;
    swing_steps = 1;
    swing_rate = rate;
    swing_yaw = out.stick_yaw;
    swing_touched = false;
    sweep_end = 0.0f;
    doing = "sweep";
    return true;
}
