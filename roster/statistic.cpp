/*
 * Stores the names as wide strings; unload deletes the object itself, so it must come from new and
 * not be touched afterwards.
 */
#include "roster/statistic.h"

#include "app/game_instance.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"

void statistic::set_name(std::string new_name) { name = wide_std_string(new_name); }
void statistic::set_abbreviation(std::string new_abbreviation) { abbreviation = wide_std_string(new_abbreviation); }

void statistic::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->statistics, this);
    delete this;
}
