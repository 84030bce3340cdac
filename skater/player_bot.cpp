// Bot steering: a bot always skates forward and turns toward the centre of
// the rink, writing the same inputs that a user's keys write.

#include <cmath>

#include <ode/ode.h>

#include "common/constants.h"
#include "common/helpers.h"
#include "physics/physics_object.h"
#include "skater/player.h"

void player::perform_bot()
{
    input.action = LEG_STATE_NONE;
    input.move = MOVEMENT_STATE_FORWARD;
    bot_face_position(0.0f, 0.0f);
}

void player::bot_face_position(float tx, float tz)
{
    input.turn = TURNING_STATE_NONE;
    if (!body || !body->body) return;
    const dReal* p = dBodyGetPosition(body->body);
    // Both coordinates are offset by one million before the differences are
    // taken; in double precision this only rounds below a millionth of a unit.
    const double bearing =
        std::atan2((tx + 1000000.0) - (p[0] + 1000000.0), (tz + 1000000.0) - (p[2] + 1000000.0)) * 57.2957763671875;
    const double heading_deg = dBodyGetPitchYawRoll(body->body)[1] * 57.2957763671875;
    // No wrap-around at +-180 degrees: just across that line the bot turns the
    // long way round.
    if (bearing - 15.0 > heading_deg)
        input.turn = TURNING_STATE_RIGHT;
    else if (heading_deg > bearing + 15.0)
        input.turn = TURNING_STATE_LEFT;
}
