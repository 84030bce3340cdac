#include "objects/game_object.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void game_object::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->game_objects, this);
    delete this;
}
