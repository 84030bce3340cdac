#include "roster/team.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void team::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->teams, this);
    delete this;
}
