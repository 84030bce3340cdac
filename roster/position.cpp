/*
 * Stores names as wide strings and the spawn offset unchecked; unload ends by deleting the object,
 * so it must come from new and no pointer to it may be used afterwards.
 */
#include "roster/position.h"

#include "app/game_instance.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"

void position::set_name(std::string new_name) { name = wide_std_string(new_name); }
void position::set_abbreviation(std::string new_abbreviation) { abbreviation = wide_std_string(new_abbreviation); }

void position::set_spawn(float _spawn_distance, float _spawn_angle)
{
    spawn_distance = _spawn_distance;
    spawn_angle = _spawn_angle;
}

void position::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->positions, this);
    delete this;
}
