#include "objects/active_object.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void active_object::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->active_objects, this);
    delete this;
}
