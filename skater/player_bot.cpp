// Bot steering. A bot of level 0 always skates forward and turns toward the
// centre of the rink; a higher level asks the bot brain. Either way only the
// control inputs a user's keys and mouse write are set.

#include <cmath>

#include <ode/ode.h>

#include "common/constants.h"
#include "common/helpers.h"
#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "skater/bot.h"
#include "skater/bot_view.h"
#include "skater/player.h"

void player::perform_bot()
{
    bot* controller = _client ? _client->bot : nullptr;
    engine_instance* engine = game ? game->engine : nullptr;
    bot_view view;
    if (!controller || controller->skill <= 0 || !engine || !view.gather(*engine, *this)) {
        input.action = LEG_STATE_NONE;
        input.move = MOVEMENT_STATE_FORWARD;
        bot_face_position(0.0f, 0.0f);
        return;
    }
    set_input(controller->brain.think(view, engine->bot_random));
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
