#include "skater/player.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void player::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->players, this);
    delete this;
}
