#include "roster/position.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void position::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->positions, this);
    delete this;
}
