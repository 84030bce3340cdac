#include "skater/bot_pilot.h"

#include <algorithm>
#include <cmath>

#include "skater/bot_view.h"

namespace {

constexpr float PI_F = 3.14159265f;
// How far ahead the turn input looks: the skater keeps turning for a moment
// after the key is released, so it lets go this many seconds of turning
// early (physics seconds).
constexpr float TURN_LEAD = 0.012f;
constexpr float TURN_DEAD_BAND = 0.06f;
// A skater at full speed needs about 110 units to stop; it can be going
// sqrt(distance) * this fast and still stop in time.
constexpr float BRAKE_GAIN = 125.0f;
constexpr float SPEED_SLACK = 120.0f;  // units/s above the wish before braking
constexpr float ARRIVED = 6.0f;        // units
// Clear distance kept from the centre of another skater: a skater is about
// 20 wide, a fallen one lies longer.
constexpr float CLEAR_STANDING = 36.0f;
constexpr float CLEAR_FALLEN = 55.0f;
constexpr float LOOK_AHEAD = 160.0f;
// A skater closing faster than CLOSING_FAST (units/s) on another less than
// BRAKE_AHEAD units ahead and within BRAKE_ASIDE of its line brakes: a
// collision at that speed knocks one or both down, and a crowd at the puck
// is where bots meet.
constexpr float BRAKE_AHEAD = 60.0f;
constexpr float BRAKE_ASIDE = 30.0f;
constexpr float CLOSING_FAST = 300.0f;

}  // namespace

float bot_pilot::bearing(float from_x, float from_z, float to_x, float to_z)
{
    return std::atan2(to_x - from_x, to_z - from_z);
}

float bot_pilot::wrap(float angle)
{
    while (angle >= PI_F) angle -= 2.0f * PI_F;
    while (angle < -PI_F) angle += 2.0f * PI_F;
    return angle;
}

void bot_pilot::turn_toward(const bot_view& view, float target_bearing, float dead_band, skater_input& out)
{
    const float error = wrap(target_bearing - view.heading - view.turn_rate * TURN_LEAD);
    out.turn = TURNING_STATE_NONE;
    if (error > dead_band)
        out.turn = TURNING_STATE_RIGHT;
    else if (error < -dead_band)
        out.turn = TURNING_STATE_LEFT;
}

float bot_pilot::avoid_skaters(const bot_view& view, float path_bearing, float distance)
{
    const float dx = std::sin(path_bearing), dz = std::cos(path_bearing);
    const float reach = std::min(distance, LOOK_AHEAD);
    float best = 0.0f;  // the strongest bend asked for, signed
    for (int i = 0; i < view.skater_count; ++i) {
        const bot_view::skater& s = view.skaters[i];
        const float rx = s.x - view.x, rz = s.z - view.z;
        const float along = rx * dx + rz * dz;
        if (along <= 0.0f || along > reach + 20.0f) continue;
        const float side = rx * dz - rz * dx;  // + when the other is to the right of the path
        const float clear = s.fallen ? CLEAR_FALLEN : CLEAR_STANDING;
        if (std::fabs(side) >= clear) continue;
        // Pass on the side away from it (+ bearing turns right).
        const float bend = std::atan2(clear - std::fabs(side), along);
        const float signed_bend = side >= 0.0f ? -bend : bend;
        if (std::fabs(signed_bend) > std::fabs(best)) best = signed_bend;
    }
    return path_bearing + std::clamp(best, -1.2f, 1.2f);
}

void bot_pilot::go_to(const bot_view& view, float tx, float tz, float top_speed, bool arrive, bool avoid,
                      skater_input& out)
{
    // A point beyond the boards is reached as near as the boards allow.
    view.keep_inside(tx, tz, 12.0f);
    const float distance = std::hypot(tx - view.x, tz - view.z);
    float want = bearing(view.x, view.z, tx, tz);
    if (avoid) want = avoid_skaters(view, want, distance);
    const float error = std::fabs(wrap(want - view.heading));

    float wish = top_speed;
    // Slow enough near the point to stop on it and to turn onto it.
    if (arrive)
        wish = std::min({wish, BRAKE_GAIN * std::sqrt(std::max(0.0f, distance - ARRIVED)), 250.0f + 5.0f * distance});
    // A target off to the side or behind: slow down to turn tighter.
    if (error > 1.0f) wish = std::min(wish, 450.0f);
    if (error > 2.0f) wish = std::min(wish, 250.0f);

    const float speed = view.forward_speed;
    const bool brake_for_skater = speed > CLOSING_FAST && skater_close_ahead(view);
    // A point inside the circle the skater turns at this speed is never
    // reached by turning alone: brake hard and turn (about 13 radians per
    // second at low speed).
    const bool inside_turn = error > 0.8f && distance < 1.6f * speed / 13.0f;
    if (distance < ARRIVED)
        out.turn = TURNING_STATE_NONE;
    else
        turn_toward(view, want, TURN_DEAD_BAND, out);
    if (speed > wish + SPEED_SLACK || (arrive && distance < ARRIVED && speed > 60.0f) ||
        (inside_turn && speed > 120.0f) || brake_for_skater) {
        out.move = MOVEMENT_STATE_STOPPED;
        // While braking a turn key spins the skater the other way round.
        if (out.turn == TURNING_STATE_LEFT)
            out.turn = TURNING_STATE_RIGHT;
        else if (out.turn == TURNING_STATE_RIGHT)
            out.turn = TURNING_STATE_LEFT;
        return;
    }
    out.move = speed < wish && !(arrive && distance < ARRIVED) ? MOVEMENT_STATE_FORWARD : MOVEMENT_STATE_NONE;
}

bool bot_pilot::skater_close_ahead(const bot_view& view)
{
    const float hx = std::sin(view.heading), hz = std::cos(view.heading);
    for (int i = 0; i < view.skater_count; ++i) {
        const bot_view::skater& s = view.skaters[i];
        const float rx = s.x - view.x, rz = s.z - view.z;
        const float ahead = rx * hx + rz * hz;
        const float aside = rx * hz - rz * hx;
        const float closing = (view.vx - s.vx) * hx + (view.vz - s.vz) * hz;
        if (ahead > 0.0f && ahead < BRAKE_AHEAD && std::fabs(aside) < BRAKE_ASIDE && closing > CLOSING_FAST)
            return true;
    }
    return false;
}

void bot_pilot::face(const bot_view& view, float target_bearing, skater_input& out)
{
    out.move = std::fabs(view.forward_speed) > 80.0f ? MOVEMENT_STATE_STOPPED : MOVEMENT_STATE_NONE;
    if (out.move == MOVEMENT_STATE_STOPPED) {
        out.turn = TURNING_STATE_NONE;
        return;
    }
    turn_toward(view, target_bearing, 0.12f, out);
}
