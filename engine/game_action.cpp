#include "engine/game_action.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void game_action::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->game_actions, this);
    delete this;
}
