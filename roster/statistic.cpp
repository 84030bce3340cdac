#include "roster/statistic.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void statistic::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->statistics, this);
    delete this;
}
