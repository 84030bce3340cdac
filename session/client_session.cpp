/*
 * Runs a client's ENet connection from opening to closing. client_initialize must come first: it
 * creates the host and waits a limited time for the server. After that each client_tick takes
 * arrived events, hands received packets to client_dispatch, makes a pending join request and then
 * sends what has gathered in engine->outgoing. The methods share host, server_peer and connected,
 * and sending needs all three. client_send_update reports only input that differs from
 * engine->last_sent_input, and client_deinitialize says goodbye within a time limit and frees the
 * host.
 */
#include "session/client_session.h"

#include <cstdio>

#include <enet/enet.h>

#include "app/game_instance.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "network/network_message_table.h"
#include "network/network_messages_play.h"
#include "roster/client.h"
#include "session/client_handlers.h"
#include "session/network_library.h"
#include "skater/player.h"

client_session::~client_session()
{
    if (initialized) client_deinitialize();
}

bool client_session::client_initialize()
{
    std::printf("Initializing client...\n");
    if (!network_library_up()) {
        std::fprintf(stderr, "An error occurred while initializing ENet.\n");
        return false;
    }
    // A null address makes a host that accepts no incoming connections; it has room for one peer,
    // the server, and the two zeros leave bandwidth unlimited.
    host = enet_host_create(nullptr, 1, CLIENT_CHANNELS, 0, 0);
    if (!host) {
        std::printf("An error occurred while trying to create an ENet client host. FRICK\n");
        return false;
    }
    // Set as soon as the host exists, before the connection is tried, so the destructor also frees
    // the host of a failed attempt.
    initialized = true;

    ENetAddress address{};
    const bool resolved = enet_address_set_host(&address, engine->server_address.c_str()) == 0;
    address.port = static_cast<enet_uint16>(engine->port);
    if (resolved) {
        server_peer = enet_host_connect(host, &address, CLIENT_CONNECT_CHANNELS, 0);
        if (!server_peer) {
            std::fprintf(stderr, "No available peers for initiating an ENet connection. FRICK\n");
            return false;
        }
        ENetEvent event;
        // Only the first event within the wait counts: a timeout, an error or a disconnect all end
        // in the failure path below.
        if (enet_host_service(host, &event, CLIENT_CONNECT_WAIT_MS) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) {
            std::printf("Connection to server succeeded.\n");
            std::printf("PREPARE TO GAME\n");
            connected = true;
            return true;
        }
        enet_peer_reset(server_peer);
        server_peer = nullptr;
    }
    std::printf("Connection to server failed.\n");
    engine->add_to_chat_stack(L"Connection to server failed.");
    return false;
}

void client_session::client_tick()
{
    if (!host) {
        // With no host nothing can be sent, and the queue would otherwise keep growing.
        engine->outgoing.clear();
        return;
    }
    ENetEvent event;
    int taken = 0;
    // The count is tested first, so at the limit no further event is pulled from ENet and lost; it
    // waits for the next pass. The limit keeps a busy server from holding the loop.
    while (taken < CLIENT_EVENTS_PER_PASS && enet_host_service(host, &event, 0) > 0) {
        ++taken;
        take_event(&event);
        enet_host_flush(host);
    }
    ask_to_join();
    deliver();
}

// Takes at most one event, and a negative time counts as 0. The result tells whether there is a
// host, not whether something arrived.
bool client_session::wait(int32_t ms)
{
    if (!host) return false;
    ENetEvent event;
    if (enet_host_service(host, &event, ms > 0 ? static_cast<enet_uint32>(ms) : 0) > 0) {
        take_event(&event);
        enet_host_flush(host);
    }
    return true;
}

void client_session::take_event(void* opaque)
{
    ENetEvent& event = *static_cast<ENetEvent*>(opaque);
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        std::printf("%u%u has connected.\n", static_cast<unsigned>(event.peer->address.host),
                    static_cast<unsigned>(event.peer->address.port));
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        std::printf("Server disconnected.\n");
        event.peer->data = nullptr;
        // The match stays as it was last seen; the user is told why nothing
        // moves any more, and leaves through the in-match menu.
        if (connected) engine->add_to_chat_stack(L"Lost the connection to the server.");
        connected = false;
        server_peer = nullptr;
        break;
    case ENET_EVENT_TYPE_RECEIVE: {
        network_packet packet;
        packet.append(event.packet->data, static_cast<unsigned int>(event.packet->dataLength));
        session_peer sender;
        // Stamped before dispatch, because the pose handlers smooth movement from this arrival
        // time.
        sender.arrival_ms = process_time_ms();
        client_dispatch(*engine, sender, packet);
        enet_packet_destroy(event.packet);
        break;
    }
    default:
        break;
    }
}

void client_session::ask_to_join()
{
    if (join_team_id == 0 || !engine->local_client || engine->local_client->player) return;
    // The request is held back until both the team and the position have been listed. The ids are
    // then cleared, so it is made once.
    if (!engine->get_team_by_id(join_team_id) || !engine->get_position_by_id(join_position_id)) return;
    engine->request_enter_gameplay(engine->local_client, join_team_id, join_position_id);
    join_team_id = 0;
    join_position_id = 0;
}

void client_session::deliver()
{
    // The queue is emptied even when there is no connection, so old messages are not sent later.
    std::vector<outgoing_queue::message> queued = engine->outgoing.take();
    if (!host || !server_peer || !connected) return;  // nobody to tell
    for (const outgoing_queue::message& m : queued) {
        // The first byte is the message id, which picks both the delivery flags and the channel; a
        // queued message must therefore not be empty.
        const uint8_t id = m.bytes[0];
        ENetPacket* packet =
            enet_packet_create(m.bytes.data(), m.bytes.size(), message_enet_flags(message_delivery_of(id)));
        // ENet takes over the packet only when the send succeeds, so a failed one is destroyed
        // here.
        if (packet && enet_peer_send(server_peer, message_channel(id), packet) != 0) enet_packet_destroy(packet);
    }
    enet_host_flush(host);
}

void client_session::client_send_update()
{
    if (!engine->game->network_type.is_client() || !engine->local_client || !engine->local_player) return;
    client_user_update_message m;
    if (const player* skater = engine->local_client->player) m = input_changes(skater->input, engine->last_sent_input);
    // The message is sent even when no input has changed or there is no skater; it then carries no
    // values.
    engine->send_to_server(m);
}

client_user_update_message client_session::input_changes(const skater_input& now, skater_input& sent)
{
    client_user_update_message m;
    if (now.action != sent.action) m.input_action = sent.action = now.action;
    if (now.move != sent.move) m.input_move = sent.move = now.move;
    if (now.turn != sent.turn) m.input_turn = sent.turn = now.turn;
    if (now.stick_roll != sent.stick_roll) m.stick_roll = sent.stick_roll = now.stick_roll;
    // Pitch and yaw travel as a pair: if only yaw goes from 0.1 to 0.3 while pitch stays 0.2, the
    // message holds 0.2 and 0.3.
    if (now.stick_pitch != sent.stick_pitch || now.stick_yaw != sent.stick_yaw) {
        m.stick = pitch_yaw{now.stick_pitch, now.stick_yaw};
        sent.stick_pitch = now.stick_pitch;
        sent.stick_yaw = now.stick_yaw;
    }
    if (now.upper_body_pitch != sent.upper_body_pitch || now.upper_body_yaw != sent.upper_body_yaw) {
        m.upper_body = pitch_yaw{now.upper_body_pitch, now.upper_body_yaw};
        sent.upper_body_pitch = now.upper_body_pitch;
        sent.upper_body_yaw = now.upper_body_yaw;
    }
    return m;
}

void client_session::client_deinitialize()
{
    std::printf("Deinitializing client...\n");
    if (host && server_peer && connected) {
        enet_peer_disconnect(server_peer, 0);
        // A server that is gone cannot answer: only a live one is waited
        // for, and one that keeps sending is not waited for longer.
        const int32_t deadline = process_time_ms() + CLIENT_DISCONNECT_WAIT_MS;
        ENetEvent event;
        for (;;) {
            // Worked out anew each round, so packets that keep arriving use up the wait instead of
            // restarting it.
            const int32_t left = deadline - process_time_ms();
            if (left <= 0 || enet_host_service(host, &event, static_cast<enet_uint32>(left)) <= 0) {
                enet_peer_reset(server_peer);
                break;
            }
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                std::printf("Disconnection succeeded.\n");
                break;
            }
        }
    }
    // Destroying the host also frees its peers, so the pointer is dropped. With host null
    // afterwards, a second call finds nothing to free.
    server_peer = nullptr;
    connected = false;
    if (host) enet_host_destroy(host);
    host = nullptr;
    initialized = false;
}
