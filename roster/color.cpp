#include "roster/color.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void color::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->colors, this);
    delete this;
}
