// A client's handling of play: removed objects, the pose snapshot, entering
// and leaving play, new games, game actions, the clock, statistics, scores
// and the touched object.

#include <cstdio>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "engine/game_action.h"
#include "objects/active_object.h"
#include "roster/client.h"
#include "roster/team.h"
#include "session/client_handlers.h"
#include "skater/player.h"

void on_active_object_remove(engine_instance& engine, const session_peer&, const active_object_remove_message& message)
{
    if (active_object* o = engine.get_active_object_by_id(message.object_id)) o->unload();
}

void on_translation_pack_update(engine_instance& engine, const session_peer& sender,
                                const translation_pack_update_message& message)
{
    // The server's clock in the message is not used: smoothing counts from
    // the arrival here. Entries naming what this machine does not know yet
    // (the snapshot may overtake the listing) are passed over.
    for (const object_pose& pose : message.objects) {
        active_object* o = engine.get_active_object_by_id(pose.id);
        if (!o) continue;
        const float position[3] = {pose.position.x, pose.position.y, pose.position.z};
        const float rotation[3] = {pose.rotation.x, pose.rotation.y, pose.rotation.z};
        o->receive_network_pose(position, rotation, sender.arrival_ms);
    }
    for (const skater_pose& pose : message.skaters) {
        player* p = engine.get_player_by_id(pose.player_id);
        if (!p) continue;
        const float upper_position[3] = {pose.upper_body_position.x, pose.upper_body_position.y,
                                         pose.upper_body_position.z};
        const float upper_rotation[3] = {pose.upper_body_rotation.x, pose.upper_body_rotation.y,
                                         pose.upper_body_rotation.z};
        const float body_position[3] = {pose.body_position.x, pose.body_position.y, pose.body_position.z};
        const float body_rotation[3] = {pose.body_rotation.x, pose.body_rotation.y, pose.body_rotation.z};
        const float stick_position[3] = {pose.stick_position.x, pose.stick_position.y, pose.stick_position.z};
        const float stick_rotation[3] = {pose.stick_rotation.x, pose.stick_rotation.y, pose.stick_rotation.z};
        p->receive_network_pose(upper_position, upper_rotation, body_position, body_rotation, stick_position,
                                stick_rotation, sender.arrival_ms);
    }
}

void on_announce_enter_gameplay(engine_instance& engine, const session_peer&,
                                const announce_enter_gameplay_message& message)
{
    std::printf("Server announced client %d has entered gameplay (playerid: %d | team: %d | pos: %d)\n",
                message.client_id, message.player_id, message.team_id, message.position_id);
    client* c = message.client_id > 0 ? engine.get_client_by_id(message.client_id) : nullptr;
    if (!c) return;
    // One id is one skater: a second skater under an id another one holds
    // would take that one's snapshots, and the first would never move again.
    const player* holder = engine.get_player_by_id(message.player_id);
    if (holder && holder->_client != c) return;
    std::printf("%s now entering gameplay\n", c->name.c_str());
    engine.handle_enter_gameplay(c, message.team_id, message.position_id);
    if (c->player) c->player->id = message.player_id;
}

void on_announce_leave_gameplay(engine_instance& engine, const session_peer&,
                                const announce_leave_gameplay_message& message)
{
    std::printf("Server announced client %d has left gameplay\n", message.client_id);
    client* c = message.client_id > 0 ? engine.get_client_by_id(message.client_id) : nullptr;
    if (!c) return;
    std::printf("%s now leaving gameplay\n", c->name.c_str());
    engine.handle_leave_team(c);
}

void on_announce_new_game(engine_instance& engine, const session_peer&, const announce_new_game_message&)
{
    engine.start_game();
}

void on_game_action(engine_instance& engine, const session_peer&, const game_action_message& message)
{
    // Applied once, however often it arrives.
    if (engine.get_game_action_by_id(message.action_id)) return;
    game_action* action = engine.create_game_action();
    action->take_from(message);
    engine.game_actions.push_back(action);
}

void on_game_update(engine_instance& engine, const session_peer&, const game_update_message& message)
{
    if (message.game_state) engine.game_state = *message.game_state;
    if (message.game_clock) engine.game_clock = *message.game_clock;
    if (message.game_round) engine.game_round = *message.game_round;
    if (message.game_pause_time) engine.game_pause_time = *message.game_pause_time;
}

void on_statistic_update(engine_instance& engine, const session_peer&, const statistic_update_message& message)
{
    client* c = message.client_id != 0 ? engine.get_client_by_id(message.client_id) : nullptr;
    if (!c) return;
    // The wire keeps at most 20 values; set_stat ignores indices this
    // machine has no statistic for.
    for (std::size_t i = 0; i < message.values.size(); ++i) c->set_stat(static_cast<int>(i), message.values[i]);
}

void on_score_update(engine_instance& engine, const session_peer&, const score_update_message& message)
{
    if (team* t = engine.get_team_by_id(message.team_id)) t->set_score(message.score);
}

void on_focus_active_object(engine_instance& engine, const session_peer&, const focus_active_object_message& message)
{
    if (!engine.local_client || !engine.local_client->player) return;
    engine.local_client->player->target_object = engine.get_active_object_by_id(message.object_id);
}
