#pragma once
// Input that plays like a person at the keyboard and mouse, step by step
// (125 steps a second): skating forward and back with pauses, turning left
// and right, a crouch now and then, the stick sweeping and the upper body
// following it. `phase` shifts the pattern so many scripted users do not
// move in lockstep. changes() turns it into message 44 the way a client
// does: only the controls that changed since the last message.

#include <cmath>
#include <cstdint>

#include "common/constants.h"
#include "network/network_messages_play.h"
#include "session/client_session.h"
#include "skater/skater_input.h"

class scripted_input {
public:
    skater_input sent;  // what the last message carried

    static skater_input at(int64_t step, int32_t phase = 0)
    {
        const int64_t s = step + phase * 97;
        const double t = static_cast<double>(s) / 125.0;  // seconds
        skater_input in;
        const int64_t move_cycle = (s / 125) % 6;  // 3 s forward, 1 s coast, 1 s back, 1 s stop
        in.move = move_cycle < 3   ? MOVEMENT_STATE_FORWARD
                  : move_cycle == 3 ? MOVEMENT_STATE_NONE
                  : move_cycle == 4 ? MOVEMENT_STATE_BACKWARD
                                    : MOVEMENT_STATE_STOPPED;
        const int64_t turn_cycle = (s / 100) % 4;
        in.turn = turn_cycle == 0 ? TURNING_STATE_LEFT : turn_cycle == 2 ? TURNING_STATE_RIGHT : TURNING_STATE_NONE;
        in.action = (s % 625) < 40 ? LEG_STATE_CROUCH : LEG_STATE_NONE;
        in.stick_yaw = static_cast<float>(0.9 * std::sin(t * 4.0));
        in.stick_pitch = static_cast<float>(0.5 * std::sin(t * 2.3));
        in.stick_roll = static_cast<float>(0.6 * std::sin(t * 1.7));
        in.upper_body_yaw = static_cast<float>(0.5 * std::sin(t * 4.0));
        in.upper_body_pitch = static_cast<float>(0.2 * std::sin(t * 1.1));
        return in;
    }

    client_user_update_message changes(const skater_input& now) { return client_session::input_changes(now, sent); }
};
