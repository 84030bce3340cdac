/*
 * Routes one packet from the server to the handler for its message type and reports how that went.
 * dispatch_message decodes the packet and passes the typed message to a lambda, which rejects
 * unusable ones and hands the rest to a function object whose overloads each forward to one on_*
 * handler. The engine and the sender travel with that object, so handlers need no global state.
 */
#include "network/network_message_dispatch.h"
#include "session/client_handlers.h"

namespace {

// The handler of each message a server may send; the layouts only a client
// sends are never dispatched here (the direction is checked first).
class client_handler_set {
public:
    // Both members are references: the set owns nothing and must not outlive the call that built
    // it.
    engine_instance& engine;
    const session_peer& sender;

    // Overload resolution on the message type picks the handler at compile time, so there is no id
    // switch to keep in step here. The handlers return nothing, so they can't report a failure
    // back through this call.
    void operator()(const request_identification_message& m) { on_request_identification(engine, sender, m); }
    void operator()(const confirm_identification_message& m) { on_confirm_identification(engine, sender, m); }
    void operator()(const invalid_version_message& m) { on_invalid_version(engine, sender, m); }
    void operator()(const client_connected_message& m) { on_client_connected(engine, sender, m); }
    void operator()(const client_disconnected_message& m) { on_client_disconnected(engine, sender, m); }
    void operator()(const server_name_message& m) { on_server_name(engine, sender, m); }
    void operator()(const server_motd_message& m) { on_server_motd(engine, sender, m); }
    void operator()(const server_mod_message& m) { on_server_mod(engine, sender, m); }
    void operator()(const server_map_size_message& m) { on_server_map_size(engine, sender, m); }
    void operator()(const server_tick_rate_message& m) { on_server_tick_rate(engine, sender, m); }
    void operator()(const server_clear_mod_message& m) { on_server_clear_mod(engine, sender, m); }
    void operator()(const engine_options_message& m) { on_engine_options(engine, sender, m); }
    void operator()(const chat_to_client_message& m) { on_chat_to_client(engine, sender, m); }
    void operator()(const team_listing_message& m) { on_team_listing(engine, sender, m); }
    void operator()(const position_listing_message& m) { on_position_listing(engine, sender, m); }
    void operator()(const statistic_listing_message& m) { on_statistic_listing(engine, sender, m); }
    void operator()(const net_listing_message& m) { on_net_listing(engine, sender, m); }
    void operator()(const active_object_listing_message& m) { on_active_object_listing(engine, sender, m); }
    void operator()(const environment_object_listing_message& m) { on_environment_object_listing(engine, sender, m); }
    void operator()(const game_object_listing_message& m) { on_game_object_listing(engine, sender, m); }
    void operator()(const client_listing_message& m) { on_client_listing(engine, sender, m); }
    void operator()(const active_object_remove_message& m) { on_active_object_remove(engine, sender, m); }
    void operator()(const translation_pack_update_message& m) { on_translation_pack_update(engine, sender, m); }
    void operator()(const announce_enter_gameplay_message& m) { on_announce_enter_gameplay(engine, sender, m); }
    void operator()(const announce_leave_gameplay_message& m) { on_announce_leave_gameplay(engine, sender, m); }
    void operator()(const announce_new_game_message& m) { on_announce_new_game(engine, sender, m); }
    void operator()(const game_action_message& m) { on_game_action(engine, sender, m); }
    void operator()(const game_update_message& m) { on_game_update(engine, sender, m); }
    void operator()(const statistic_update_message& m) { on_statistic_update(engine, sender, m); }
    void operator()(const score_update_message& m) { on_score_update(engine, sender, m); }
    void operator()(const focus_active_object_message& m) { on_focus_active_object(engine, sender, m); }
    // Catches every type without an overload above, since an exact non-template match wins over a
    // template. It lets the generic lambda compile for the client's own messages too. A new server
    // message needs its own overload: without one it would land here, change nothing and still
    // count as handled.
    template <typename client_only_message>
    void operator()(const client_only_message&) {}
};

}  // namespace

client_dispatch_result client_dispatch(engine_instance& engine, const session_peer& sender, network_packet& packet)
{
    // Stays unknown unless the lambda runs, which is how a packet that matches no message is told
    // apart from one that was cut short.
    client_dispatch_result outcome = client_dispatch_result::unknown;
    // Aggregate initialisation follows declaration order, so engine must stay the first member and
    // sender the second.
    client_handler_set apply{engine, sender};
    dispatch_message(packet, message_direction::server_to_client, [&](const auto& message, const read_result& result) {
        // Checked before the handler is called, so a partly read message never reaches the engine.
        if (!result.usable) {
            outcome = client_dispatch_result::unreadable;
            return;
        }
        apply(message);
        // Means that the message was read and passed on, not that it changed anything; a handler
        // may ignore an id it doesn't know.
        outcome = client_dispatch_result::handled;
    });
    return outcome;
}
