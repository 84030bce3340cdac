// Roster operations of the match: creating colours, teams, positions and
// statistics, moving participants in and out of play, notices, and who the
// match's messages reach on each role.

#include <cstdio>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "network/network_messages_join.h"
#include "network/network_messages_roster.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "skater/player.h"

// The caller passes plain ints; the stored colour keeps one byte per component.
color* engine_instance::create_color(int r, int g, int b, int a)
{
    color* c = new color();
    c->game = game;
    c->id = static_cast<uint32_t>(++next_color_id);
    // Values wrap instead of clamping: 255 stays 255, 256 becomes 0 and -1 becomes 255.
    c->r = static_cast<uint8_t>(r & 0xFF);
    c->g = static_cast<uint8_t>(g & 0xFF);
    c->b = static_cast<uint8_t>(b & 0xFF);
    c->a = static_cast<uint8_t>(a & 0xFF);
    colors.push_back(c);
    return c;
}

team* engine_instance::create_team()
{
    team* t = new team();
    t->game = game;
    t->id = ++next_team_id;
    // The list holds the same pointer that is returned, so the caller fills in a team the engine
    // already knows.
    teams.push_back(t);
    return t;
}

position* engine_instance::create_position()
{
    position* p = new position();
    p->game = game;
    p->id = ++next_position_id;
    positions.push_back(p);
    return p;
}

statistic* engine_instance::create_statistic()
{
    statistic* s = new statistic();
    s->game = game;
    s->id = ++next_statistic_id;
    // Values beyond the old count become 0; existing ones stay.
    for (client* c : clients)
        if (c) c->stats.resize(statistics.size() + 1, 0.0f);
    // Added after the resize, which therefore counts it as size() + 1: with 3 statistics the
    // clients' stats grow to 4 values and the new one has index 3.
    statistics.push_back(s);
    return s;
}

// Does not test whether the slot is occupied: request_enter_gameplay() asks slot_taken() before
// calling here.
void engine_instance::handle_enter_gameplay(client* c, int32_t team_id, int32_t position_id)
{
    if (!c || c->eliminated || c->player) return;
    team* t = get_team_by_id(team_id);
    position* p = get_position_by_id(position_id);
    if (!t || !p) return;
    // enter_gameplay() takes no arguments, so the choice has to be on the client before the call.
    c->team = t;
    c->position = p;
    c->enter_gameplay();
    if (game->network_type.is_server()) {
        // A null player after enter_gameplay() means the entry failed, and there is no skater id
        // to announce.
        if (c->player) server_broadcast(announce_enter_gameplay_message{c->id, c->player->id, t->id, p->id});
    } else if (local_client && local_client->id == c->id) {
        tell_view(MATCH_VIEW_OWN_SKATER_ENTERED);
    }
}

void engine_instance::handle_leave_team(client* c)
{
    if (!c || !c->player) return;
    // Runs while the client still has its team and position; they are cleared afterwards.
    c->leave_gameplay();
    c->team = nullptr;
    c->position = nullptr;
    if (game->network_type.is_server()) {
        server_broadcast(announce_leave_gameplay_message{c->id});
    } else if (local_client && local_client->id == c->id) {
        tell_view(MATCH_VIEW_OWN_SKATER_LEFT);
    }
}

void engine_instance::server_send_notice(std::string input_text)
{
    server_send_notice(wide_std_string(input_text));
}

// On a client neither branch runs, so the call has no effect there.
void engine_instance::server_send_notice(const std::wstring& input_text)
{
    if (game->network_type.is_server()) {
        server_broadcast(chat_to_client_message{0, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NOTICE, input_text});
    } else if (game->network_type.is_local()) {
        add_to_chat_stack(input_text);
    }
}

bool engine_instance::broadcasts() const
{
    return game->network_type.is_server() && !remote_clients.empty();
}

bool engine_instance::sends_to_server() const
{
    return game->network_type.is_client();
}

void engine_instance::server_send_full_game_contents(client* target)
{
    if (game->network_type.is_server() && target && game->sessions.send_full_game_contents)
        game->sessions.send_full_game_contents(this, target);
}

void engine_instance::server_send_clear_mod()
{
    server_broadcast(server_clear_mod_message{});
}

// Matches by id, not by pointer: with remote clients 4 and 7, target 7 gives 7 and target 9 gives
// 0. The outgoing queue reads a target of 0 with no connection as everyone, so test for 0 before
// sending something private.
int32_t engine_instance::connection_of(const client* target) const
{
    // The network clients are the remote ones; bots and others have no
    // connection of their own.
    if (!game->network_type.is_server() || !target || target->id <= 0) return 0;
    for (const client* c : remote_clients)
        if (c && c->id == target->id) return target->id;
    return 0;
}
