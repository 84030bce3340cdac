/*
 * Deletes bots and sets their skill level.
 */
#include "skater/bot.h"

#include <algorithm>

#include "app/game_instance.h"
#include "engine/engine_instance.h"

void bot::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->bots, this);
    // Needs a bot made with new; its pointers dangle afterwards.
    delete this;
}

void bot::set_skill(int level)
{
    skill = std::clamp(level, 0, 3);
    brain.skill = bot_skill::for_level(skill);
}
