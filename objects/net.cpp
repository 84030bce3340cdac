#include "objects/net.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void net::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->nets, this);
    delete this;
}
