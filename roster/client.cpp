#include "roster/client.h"

#include <cstdio>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "skater/player.h"

void client::leave_gameplay()
{
    if (player) player->unload();
    player = nullptr;
    std::printf("Client %d left gameplay\n", id);
}

void client::unload()
{
    if (game && game->engine) {
        engine_instance* engine = game->engine;
        // Compared by id: the HUD must never reach a deleted participant.
        if (engine->last_scorer && engine->last_scorer->id == id) engine->last_scorer = nullptr;
        if (engine->last_assist_1 && engine->last_assist_1->id == id) engine->last_assist_1 = nullptr;
        if (engine->last_assist_2 && engine->last_assist_2->id == id) engine->last_assist_2 = nullptr;
        if (player) leave_gameplay();
        remove_from_registry(engine->clients, this);
        remove_from_registry(engine->remote_clients, this);
    }
    delete this;
}
