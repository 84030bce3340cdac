#include "skater/player.h"

#include <ode/ode.h>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "physics/physics_object.h"
#include "roster/client.h"

void player::super_jump()
{
    const float force = 15.0f * STEP_MULTIPLIER * jump_force;
    if (body && body->body) dBodyAddForce(body->body, 0.0, force, 0.0);
    if (upper_body && upper_body->body) dBodyAddForce(upper_body->body, 0.0, 0.001 * force, 0.0);
}

void player::eliminate()
{
    if (_client) _client->eliminate();
}

void player::uneliminate()
{
    if (_client) _client->uneliminate();
}

client* player::get_client()
{
    return _client;
}

void player::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->players, this);
    delete this;
}
