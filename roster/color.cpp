/*
 * Packs the four channels into one integer, so 255, 128, 0 with alpha 255 gives 0xFFFF8000, and
 * manages the colour's own deletion.
 */
#include "roster/color.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"

uint32_t color::to_SColor() const
{
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

void color::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->colors, this);
    delete this;
}
