/*
 * Takes the element off the engine's list, then frees it either way.
 */
#include "presentation/graphics_element.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void graphics_element::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->graphics_elements, this);
    delete this;
}
