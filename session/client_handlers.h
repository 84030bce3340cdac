#pragma once
// What a client does with each message the server sends: one handler per
// message, and the dispatcher that reads a packet and calls the handler.
// Handlers mirror the server's match by id: a message naming a record this
// machine does not know changes nothing (listings create it instead). They
// queue their replies in engine.outgoing and never touch the transport.
//
// Split by concern: joining, the server's settings and the participants
// (client_handlers_join.cpp), listings (client_handlers_listing.cpp), play
// (client_handlers_play.cpp).

#include "network/network_messages_join.h"
#include "network/network_messages_listing.h"
#include "network/network_messages_play.h"
#include "network/network_messages_roster.h"
#include "network/network_packet.h"
#include "session/session_peer.h"

class engine_instance;

// Joining, settings, participants, chat.
void on_request_identification(engine_instance& engine, const session_peer& sender, const request_identification_message& message);
void on_confirm_identification(engine_instance& engine, const session_peer& sender, const confirm_identification_message& message);
void on_invalid_version(engine_instance& engine, const session_peer& sender, const invalid_version_message& message);
void on_client_connected(engine_instance& engine, const session_peer& sender, const client_connected_message& message);
void on_client_disconnected(engine_instance& engine, const session_peer& sender, const client_disconnected_message& message);
void on_server_name(engine_instance& engine, const session_peer& sender, const server_name_message& message);
void on_server_motd(engine_instance& engine, const session_peer& sender, const server_motd_message& message);
void on_server_mod(engine_instance& engine, const session_peer& sender, const server_mod_message& message);
void on_server_map_size(engine_instance& engine, const session_peer& sender, const server_map_size_message& message);
void on_server_tick_rate(engine_instance& engine, const session_peer& sender, const server_tick_rate_message& message);
void on_server_clear_mod(engine_instance& engine, const session_peer& sender, const server_clear_mod_message& message);
void on_engine_options(engine_instance& engine, const session_peer& sender, const engine_options_message& message);
void on_chat_to_client(engine_instance& engine, const session_peer& sender, const chat_to_client_message& message);

// Listings: create on first sight, apply the tags in order, build at the end.
void on_team_listing(engine_instance& engine, const session_peer& sender, const team_listing_message& message);
void on_position_listing(engine_instance& engine, const session_peer& sender, const position_listing_message& message);
void on_statistic_listing(engine_instance& engine, const session_peer& sender, const statistic_listing_message& message);
void on_net_listing(engine_instance& engine, const session_peer& sender, const net_listing_message& message);
void on_active_object_listing(engine_instance& engine, const session_peer& sender, const active_object_listing_message& message);
void on_environment_object_listing(engine_instance& engine, const session_peer& sender,
                                   const environment_object_listing_message& message);
void on_game_object_listing(engine_instance& engine, const session_peer& sender, const game_object_listing_message& message);
void on_client_listing(engine_instance& engine, const session_peer& sender, const client_listing_message& message);

// Play.
void on_active_object_remove(engine_instance& engine, const session_peer& sender, const active_object_remove_message& message);
void on_translation_pack_update(engine_instance& engine, const session_peer& sender,
                                const translation_pack_update_message& message);
void on_announce_enter_gameplay(engine_instance& engine, const session_peer& sender,
                                const announce_enter_gameplay_message& message);
void on_announce_leave_gameplay(engine_instance& engine, const session_peer& sender,
                                const announce_leave_gameplay_message& message);
void on_announce_new_game(engine_instance& engine, const session_peer& sender, const announce_new_game_message& message);
void on_game_action(engine_instance& engine, const session_peer& sender, const game_action_message& message);
void on_game_update(engine_instance& engine, const session_peer& sender, const game_update_message& message);
void on_statistic_update(engine_instance& engine, const session_peer& sender, const statistic_update_message& message);
void on_score_update(engine_instance& engine, const session_peer& sender, const score_update_message& message);
void on_focus_active_object(engine_instance& engine, const session_peer& sender, const focus_active_object_message& message);

enum class client_dispatch_result {
    handled = 0,
    unknown = 1,     // no server-to-client message has this id, or the packet is empty
    unreadable = 2,  // cut short or holding a value it cannot carry
};

// Reads one message from the server and applies it.
client_dispatch_result client_dispatch(engine_instance& engine, const session_peer& sender, network_packet& packet);
