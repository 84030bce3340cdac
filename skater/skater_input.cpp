/*
 * Brings the stick and upper body angles of one input into range, turning NaN and infinity into 0
 * before the limit is applied; action, move and turn pass through unchanged.
 */
#include "skater/skater_input.h"

#include <cmath>

#include "common/helpers.h"

namespace {

constexpr float HALF_PI = 1.5707964f;  // single precision on purpose

float finite_or_zero(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

void skater_input::sanitize()
{
    upper_body_pitch = max_float(finite_or_zero(upper_body_pitch), HALF_PI);
    upper_body_yaw = max_float(finite_or_zero(upper_body_yaw), HALF_PI);
    stick_yaw = max_float(finite_or_zero(stick_yaw), STICK_YAW_LIMIT);
    stick_pitch = max_float(finite_or_zero(stick_pitch), HALF_PI);
    stick_roll = max_float(finite_or_zero(stick_roll), 1.0f);
}
