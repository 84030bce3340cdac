#include "skater/bot.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void bot::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->bots, this);
    delete this;
}
