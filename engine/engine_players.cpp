// Skaters on the engine: creating them and the requests to enter and leave
// play, decided here on the local and server roles.

#include <cstdio>

#include "app/game_instance.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "network/network_messages_roster.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/team.h"
#include "skater/player.h"

player* engine_instance::create_player()
{
    player* p = new player();
    p->game = game;
    p->id = ++next_player_id;
    players.push_back(p);
    return players.back();
}

bool engine_instance::slot_taken(int32_t team_id, int32_t position_id) const
{
    for (const client* c : clients)
        if (c && c->player && c->team && c->position && c->team->id == team_id && c->position->id == position_id)
            return true;
    return false;
}

bool engine_instance::request_enter_gameplay(client* c, int32_t team_id, int32_t position_id)
{
    if (!c) return false;
    if (slot_taken(team_id, position_id)) {
        // A bot asks again every tick until the slot frees up: telling
        // everyone each time would flood the chat.
        if (!c->is_bot) server_send_notice(c->name + " - That team / position is taken");
        return false;
    }
    if (game->network_type.is_client()) {
        // The server decides and announces the result to everyone.
        std::printf("Requesting to enter gameplay...\n");
        send_to_server(request_enter_gameplay_message{team_id, position_id});
        return false;
    }
    handle_enter_gameplay(c, team_id, position_id);
    return c->player != nullptr;
}

bool engine_instance::request_leave_team(client* c)
{
    if (!c || !c->player) return false;
    if (game->network_type.is_client()) {
        std::printf("Requesting to leave team...\n");
        send_to_server(request_leave_gameplay_message{});
        return false;
    }
    handle_leave_team(c);
    return c->player == nullptr;
}
