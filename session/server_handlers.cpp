/*
 * Turns one packet from a peer into a change of the match. server_dispatch checks the id byte and
 * whether the peer has identified itself, has the packet decoded, and passes the typed message
 * through an overload set to its handler. The session_peer carries the identity from one call to
 * the next: its participant is null until an identification is accepted, and the later handlers
 * act on that participant. Replies are only queued, by connection id before a participant exists
 * and by client id afterwards.
 */
#include "session/server_handlers.h"

#include <cstdio>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "network/network_message_dispatch.h"
#include "roster/client.h"
#include "session/server_messages.h"
#include "skater/player.h"

void on_supply_identification(engine_instance& engine, session_peer& sender, const supply_identification_message& message)
{
    game_instance* game = engine.game;
    // A newer build is let in; only an older one is turned away. The refused peer keeps its
    // connection with no participant, so it may identify itself again.
    if (message.build < game->build) {
        sender.participant = nullptr;
        engine.outgoing.push_message(invalid_version_message{game->build}, 0, sender.connection_id);
        return;
    }

    client* c = engine.create_client();
    c->name = message.player_name;
    c->team = nullptr;
    c->position = nullptr;
    // Whatever number arrives, the record holds 1 or -1: both 0 and 7 become -1.
    c->handedness = message.handedness == 1 ? 1 : -1;
    engine.remote_clients.push_back(c);
    // This assignment opens the other messages to the peer. It also makes the replies below
    // deliverable, since a client id is resolved to a connection through the participant.
    sender.participant = c;
    std::printf("The new client's name is %s and has been given id %d\n", c->name.c_str(), c->id);

    engine.outgoing.push_message(server_name_message{engine.server_name}, c->id);
    engine.outgoing.push_message(server_motd_message{engine.server_motd}, c->id);
    engine.server_broadcast(client_connected_message{c->id, c->name});
    engine.outgoing.push_message(confirm_identification_message{c->id}, c->id);
    queue_full_game_contents(engine, *c);
}

void on_client_user_update(engine_instance&, session_peer& sender, const client_user_update_message& message)
{
    client* c = sender.participant;
    player* skater = c ? c->player : nullptr;
    if (!skater) return;
    // The message holds only the controls that changed, so the current input is the base and an
    // absent field keeps its last value. Stick and upper body angles come in pairs.
    skater_input next = skater->input;
    if (message.input_action) next.action = *message.input_action;
    if (message.input_move) next.move = *message.input_move;
    if (message.input_turn) next.turn = *message.input_turn;
    if (message.stick_roll) next.stick_roll = *message.stick_roll;
    if (message.stick) {
        next.stick_pitch = message.stick->pitch;
        next.stick_yaw = message.stick->yaw;
    }
    if (message.upper_body) {
        next.upper_body_pitch = message.upper_body->pitch;
        next.upper_body_yaw = message.upper_body->yaw;
    }
    skater->set_input(next);
}

void on_request_enter_gameplay(engine_instance& engine, session_peer& sender,
                               const request_enter_gameplay_message& message)
{
    if (message.team_id < 1 || message.position_id < 1) return;
    engine.request_enter_gameplay(sender.participant, message.team_id, message.position_id);
}

void on_request_leave_gameplay(engine_instance& engine, session_peer& sender, const request_leave_gameplay_message&)
{
    client* c = sender.participant;
    if (c && c->player) engine.request_leave_team(c);
}

void on_chat_to_server(engine_instance& engine, session_peer& sender, const chat_to_server_message& message)
{
    // The sender has identified itself (the dispatcher refuses anything
    // else): its line or "/" command is the match's to handle.
    engine.handle_send_chat(sender.participant, message.text);
}

namespace {

// The handler of each message a client may send; the layouts only a server
// sends are never dispatched here (the direction is checked first).
class server_handler_set {
public:
    engine_instance& engine;
    session_peer& sender;

    void operator()(const supply_identification_message& m) { on_supply_identification(engine, sender, m); }
    void operator()(const client_user_update_message& m) { on_client_user_update(engine, sender, m); }
    void operator()(const request_enter_gameplay_message& m) { on_request_enter_gameplay(engine, sender, m); }
    void operator()(const request_leave_gameplay_message& m) { on_request_leave_gameplay(engine, sender, m); }
    void operator()(const chat_to_server_message& m) { on_chat_to_server(engine, sender, m); }
    // The dispatching lambda is generic and must compile for the other layouts too. An exact
    // non-template overload wins over this one, so the messages above still reach their handlers.
    template <typename server_only_message>
    void operator()(const server_only_message&) {}
};

}  // namespace

server_dispatch_result server_dispatch(engine_instance& engine, session_peer& sender, network_packet& packet)
{
    if (packet.data.empty()) return server_dispatch_result::unknown;
    const uint8_t id = packet.data[0];
    if (!find_message(id, message_direction::client_to_server)) return server_dispatch_result::unknown;
    // Only an identification opens the door, and only once: a second one
    // must never make a second participant of the same connection.
    const bool identification = id == NETWORK_MESSAGE_TYPE_SUPPLY_IDENTIFICATION;
    // Equal sides mean refusal: a chat line from an unidentified peer gives false == false, a
    // second identification gives true == true.
    if (identification == (sender.participant != nullptr)) return server_dispatch_result::refused;

    server_dispatch_result outcome = server_dispatch_result::handled;
    server_handler_set apply{engine, sender};
    // An unusable message never reaches a handler, so it changes nothing in the match. The outcome
    // stays handled even when a handler ignores the request or turns away an old build.
    dispatch_message(packet, message_direction::client_to_server, [&](const auto& message, const read_result& result) {
        if (result.usable)
            apply(message);
        else
            outcome = server_dispatch_result::unreadable;
    });
    return outcome;
}
