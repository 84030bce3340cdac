/*
 * Carries a participant through a match: choosing a team and position, entering play with a
 * skater, keeping statistics, and leaving again. enter_gameplay needs team and position set
 * beforehand and stores the skater in player, whose being non-null means in play. perform_bot only
 * sends a request to the engine and creates no skater itself. leave_team and unload take the
 * skater out of play before they drop the client's ties to team or registry.
 */
#include "roster/client.h"

#include <cmath>
#include <cstdio>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "network/network_messages_roster.h"
#include "roster/position.h"
#include "roster/team.h"
#include "skater/bot.h"
#include "skater/player.h"

void client::clear_stats()
{
    // On a server with remote clients each index sends its own broadcast: clearing 5 statistics
    // sends 5 messages.
    for (std::size_t i = 0; i < stats.size(); ++i) set_stat(static_cast<int>(i), 0.0f);
}

void client::set_stat(int index, float value)
{
    if (index < 0 || static_cast<std::size_t>(index) >= stats.size()) return;
    stats[static_cast<std::size_t>(index)] = value;
    // The value is already stored here; only the broadcast depends on being a server with remote
    // clients.
    if (!game || !game->network_type.is_server() || !game->engine || game->engine->remote_clients.empty()) return;
    std::printf("%zu SIZE STATS SENT \n", stats.size());
    game->engine->server_broadcast(statistic_message());
}

float client::get_stat(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= stats.size()) return -1.0f;
    return stats[static_cast<std::size_t>(index)];
}

statistic_update_message client::statistic_message() const
{
    return statistic_update_message{id, stats};
}

bool client::spawn_point(float& x, float& y, float& z, float& yaw) const
{
    if (!team || !position) return false;
    // The angle is measured from the z axis: with a sum of 0 and a distance of 2 the point moves 2
    // along z, with a sum of pi/2 it moves 2 along x.
    const float angle = team->spawn_yaw + position->spawn_angle;
    x = team->spawn_x + std::sin(angle) * position->spawn_distance;
    y = team->spawn_y;
    z = team->spawn_z + std::cos(angle) * position->spawn_distance;
    yaw = team->spawn_yaw;
    return true;
}

void client::enter_gameplay()
{
    if (!position) {
        std::printf("Can not enter gameplay: position 0 error\n");
        return;
    }
    if (!team) {
        std::printf("Can not enter gameplay: team 0 error\n");
        return;
    }
    if (!game || !game->engine) return;
    engine_instance* engine = game->engine;
    std::printf("Client %d entering gameplay (team: %d | position:%d)...\n", id, team->id, position->id);
    // The word class is needed because the member player hides the type of the same name.
    class player* skater = engine->create_player();
    skater->game = game;
    skater->_client = this;
    skater->position = position;
    skater->team = team;
    skater->handedness = static_cast<float>(handedness);
    float x = 0.0f, y = 0.0f, z = 0.0f, yaw = 0.0f;
    // The result can be ignored, since team and position were checked above.
    spawn_point(x, y, z, yaw);
    skater->initialize(x, y, z, yaw);
    skater->initialize_team();
    player = skater;
    if (is_local) engine->local_player = skater;
    engine->rebuild_windows();
    std::printf("%s has entered gameplay\n", name.c_str());
}

void client::leave_gameplay()
{
    if (player) player->unload();
    // Cleared before the windows are rebuilt, so the rebuild finds this client out of play.
    player = nullptr;
    if (game && game->engine) game->engine->rebuild_windows();
    std::printf("Client %d left gameplay\n", id);
}

void client::perform_bot()
{
    if (!game || !game->engine || game->network_type.is_client() || eliminated || player) return;
    engine_instance* engine = game->engine;
    if (bot && bot->team && bot->position) {
        engine->request_enter_gameplay(this, bot->team->id, bot->position->id);
        return;
    }
    // Otherwise the emptiest team that still has room, then its first free
    // position.
    class team* chosen = nullptr;
    for (class team* t : engine->teams) {
        // A team counts as full once it has as many players as there are positions.
        if (!t || t->players.size() >= engine->positions.size()) continue;
        // The strict comparison keeps the earlier team on a tie: with 3, 1 and 1 players the
        // second team is chosen.
        if (!chosen || t->players.size() < chosen->players.size()) chosen = t;
    }
    if (!chosen) return;
    class position* free_position = nullptr;
    for (class position* p : engine->positions) {
        if (!p) continue;
        bool held = false;
        // A position counts as held when a member's position has the same id, even if it is
        // another object.
        for (const class player* member : chosen->players)
            if (member && member->position && member->position->id == p->id) held = true;
        if (!held) {
            free_position = p;
            break;
        }
    }
    if (!free_position) return;
    engine->request_enter_gameplay(this, chosen->id, free_position->id);
}

void client::leave_team()
{
    if (player) leave_gameplay();
    team = nullptr;
    position = nullptr;
    std::printf("Client %d left team\n", id);
}

void client::eliminate()
{
    // Set before the engine is told, so that perform_bot already refuses this client. Team and
    // position are cleared below even when there is no engine.
    eliminated = true;
    if (game && game->engine) game->engine->handle_leave_team(this);
    team = nullptr;
    position = nullptr;
}

void client::uneliminate()
{
    eliminated = false;
}

void client::unload()
{
    if (!game || !game->engine) return;
    engine_instance* engine = game->engine;
    // Compared by id: the HUD must never reach a participant who left.
    if (engine->last_scorer && engine->last_scorer->id == id) engine->last_scorer = nullptr;
    if (engine->last_assist_1 && engine->last_assist_1->id == id) engine->last_assist_1 = nullptr;
    if (engine->last_assist_2 && engine->last_assist_2->id == id) engine->last_assist_2 = nullptr;
    remove_from_registry(engine->remote_clients, this);
    auto it = std::find_if(engine->clients.begin(), engine->clients.end(),
                           [this](const client* c) { return c && c->id == id; });
    // Only a client still in the registry is queued in departed_clients; once its entry is gone,
    // another unload does not queue it again.
    if (it != engine->clients.end()) {
        if (player) leave_gameplay();
        engine->clients.erase(it);
        // The record outlives its registry entry (the last winner may still
        // point at it); the engine frees it when the match ends.
        engine->departed_clients.push_back(this);
    }
}
