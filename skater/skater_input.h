#pragma once
// What controls one skater in a step: the legs (action, move, turn) and the
// stick and upper body angles. The local keyboard and mouse, the bots and the
// network write it; the skater reads it only after sanitize().

#include <cstdint>

// The stick swings at most this far to either side (pi/3), for users and bots.
constexpr float STICK_YAW_LIMIT = 1.0471976f;

struct skater_input {
    uint8_t action = 0;  // LEG_STATE_*
    uint8_t move = 0;    // MOVEMENT_STATE_*
    uint8_t turn = 0;    // TURNING_STATE_*
    float stick_roll = 0.0f;        // -1..1
    float stick_pitch = 0.0f;       // radians, -pi/2..pi/2
    float stick_yaw = 0.0f;         // radians, -pi/3..pi/3
    float upper_body_pitch = 0.0f;  // radians, -pi/2..pi/2
    float upper_body_yaw = 0.0f;    // radians, -pi/2..pi/2

    // Anything that is not a finite number becomes 0, then every angle is
    // held to its range. Inputs arrive from the network too: nothing else
    // may reach a motor stop or a force.
    void sanitize();

    friend bool operator==(const skater_input&, const skater_input&) = default;
};
