#pragma once
// What the server does with each message a client may send: one handler per
// message, and the dispatcher that reads a packet, checks who may send it and
// calls the handler. Handlers change the match and queue their replies in
// engine.outgoing; none of them touches the transport.

#include "network/network_messages_join.h"
#include "network/network_messages_play.h"
#include "network/network_messages_roster.h"
#include "network/network_packet.h"
#include "session/session_peer.h"

class engine_instance;

// 11: a new participant, or a refusal (15) for an older build.
void on_supply_identification(engine_instance& engine, session_peer& sender, const supply_identification_message& message);
// 44: the controls of the sender's skater, when it has one.
void on_client_user_update(engine_instance& engine, session_peer& sender, const client_user_update_message& message);
// 50: a wish to enter play on a team and position.
void on_request_enter_gameplay(engine_instance& engine, session_peer& sender,
                               const request_enter_gameplay_message& message);
// 52: a wish to leave play.
void on_request_leave_gameplay(engine_instance& engine, session_peer& sender,
                               const request_leave_gameplay_message& message);
// 90: a chat line, shown to everyone under the sender's id.
void on_chat_to_server(engine_instance& engine, session_peer& sender, const chat_to_server_message& message);

enum class server_dispatch_result {
    handled = 0,
    unknown = 1,     // no client-to-server message has this id, or the packet is empty
    refused = 2,     // the sender may not send it now (not identified, or identified twice)
    unreadable = 3,  // the message was cut short or held a value it cannot carry
};

// Reads one message from a client and applies it. A peer that has not
// identified itself reaches only the identification; an identified one
// never identifies again.
server_dispatch_result server_dispatch(engine_instance& engine, session_peer& sender, network_packet& packet);
