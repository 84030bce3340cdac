#include "objects/net.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "roster/team.h"

void net::set_team(class team* input_team)
{
    if (!input_team) return;
    team = input_team;
    initialize_team();
}

void net::initialize_team()
{
    // Painting the frame in the team's net colour comes with the frame itself.
    if (team) team_id = team->id;
}

void net::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->nets, this);
    delete this;
}
