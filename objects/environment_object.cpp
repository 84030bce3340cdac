#include "objects/environment_object.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void environment_object::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->environment_objects, this);
    delete this;
}
