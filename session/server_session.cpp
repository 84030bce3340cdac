/*
 * Runs the server's ENet host from creation to shutdown. Each server_tick works off deferred
 * messages, takes new transport events, then sends the replies and the periodic update. A packet
 * finds its server_connection through peer->data and is either handled at once or stored in the
 * backlog; handling goes through server_dispatch, whose handlers fill engine->outgoing, and
 * deliver empties that queue onto the peers. The connections list owns the connection objects,
 * while peer->data only borrows them. Without a host, ticking and waiting do nothing.
 */
#include "session/server_session.h"

#include <cstdio>
#include <cstdlib>

#include <enet/enet.h>

#include "app/game_instance.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "network/network_message_table.h"
#include "roster/client.h"
#include "session/network_library.h"
#include "session/server_handlers.h"
#include "session/server_messages.h"

server_session::~server_session()
{
    // Shutdown deletes the connections and empties the list, so after it the loop below finds
    // nothing to free twice.
    if (initialized) server_deinitialize();
    for (server_connection* c : connections) delete c;
}

bool server_session::server_initialize()
{
    std::printf("Initializing server...\n");
    std::printf("%s\n", engine->server_name.c_str());
    std::printf("Port: %d\n", engine->port);
    std::printf("%s\n", engine->server_motd.c_str());
    if (!network_library_up()) {
        std::printf("An error occurred while initializing ENet.\n");
        return false;
    }
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = static_cast<enet_uint16>(engine->port);
    // The two zeros leave incoming and outgoing bandwidth unlimited.
    host = enet_host_create(&address, SERVER_PEERS, SERVER_CHANNELS, 0, 0);
    if (!host) {
        std::fprintf(stderr, "An error occurred while trying to create an ENet server host.\n");
        return false;
    }
    initialized = true;
    // With port 0 the system picked one: say which.
    std::printf("Listening on UDP port %u\n", static_cast<unsigned>(bound_port()));
    return true;
}

uint16_t server_session::bound_port() const
{
    if (!host) return 0;
    ENetAddress bound{};
    if (enet_socket_get_address(host->socket, &bound) != 0) return 0;
    return bound.port;
}

void server_session::server_tick()
{
    if (!host) return;
    // Older messages go first, so they get the allowance earned since the last pass before new
    // packets can spend it.
    run_backlogs();
    ENetEvent event;
    int taken = 0;
    // A timeout of 0 never blocks, and the cap bounds the work of one pass; events beyond it wait
    // for the next.
    while (taken < SERVER_EVENTS_PER_PASS && enet_host_service(host, &event, 0) > 0) {
        ++taken;
        take_event(&event);
    }
    if (taken == SERVER_EVENTS_PER_PASS) ++traffic.full_passes;
    deliver();
    server_send_update();
    // server_send_update only queues, so this second delivery is what hands its messages to ENet
    // in the same pass.
    deliver();
    enet_host_flush(host);
}

bool server_session::wait(int32_t ms)
{
    if (!host) return false;
    ENetEvent event;
    // A negative wait counts as 0; cast to unsigned, -1 would become about 49 days. Only the first
    // event is taken here, and server_tick picks up the rest.
    if (enet_host_service(host, &event, ms > 0 ? static_cast<enet_uint32>(ms) : 0) > 0) {
        take_event(&event);
        enet_host_flush(host);
    }
    // True tells that a host exists, not that anything arrived.
    return true;
}

void server_session::take_event(void* opaque)
{
    ENetEvent& event = *static_cast<ENetEvent*>(opaque);
    ++traffic.events;
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        on_connect(event.peer);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        on_receive(event.peer, event.packet->data, event.packet->dataLength);
        // By now the bytes have been handled or copied into the backlog, so nothing points into
        // the packet.
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        on_disconnect(event.peer);
        break;
    default:
        break;
    }
    // A broadcast goes to whoever is connected at delivery, so queued replies leave before the
    // next event changes that set.
    deliver();
}

void server_session::on_connect(ENetPeer* peer)
{
    std::printf("%u%u has connected.\n", static_cast<unsigned>(peer->address.host),
                static_cast<unsigned>(peer->address.port));
    server_connection* connection = new server_connection();
    connection->peer = peer;
    // deliver reads connection id 0 as no target, so a connection must never be given 0.
    connection->sender.connection_id = ++next_connection_id;
    // Only the refill clock starts here. The allowance starts full, so a new peer can have 64
    // messages handled at once.
    connection->allowance_time = process_time_ms();
    connections.push_back(connection);
    peer->data = connection;
    engine->outgoing.push_message(request_identification_message{}, 0, connection->sender.connection_id);
}

void server_session::on_receive(ENetPeer* peer, const uint8_t* bytes, std::size_t size)
{
    server_connection* connection = static_cast<server_connection*>(peer->data);
    if (!connection) return;
    // Each millisecond earns half a message: 10 ms after the last refill adds 5, up to the ceiling
    // of 64.
    connection->refill(process_time_ms());
    // With older messages waiting, a new one must queue behind them or it would overtake them. The
    // test order also keeps the allowance unspent in that case.
    if (connection->backlog.empty() && connection->spend()) {
        handle(*connection, bytes, size);
        return;
    }
    // A full backlog drops the newest message and keeps the 512 already waiting.
    if (connection->backlog.size() >= SERVER_BACKLOG_LIMIT) {
        ++connection->dropped;
        ++traffic.messages_dropped;
        return;
    }
    ++traffic.messages_deferred;
    connection->backlog.emplace_back(bytes, bytes + size);
}

void server_session::run_backlogs()
{
    const int32_t now = process_time_ms();
    for (std::size_t i = 0; i < connections.size(); ++i) {
        server_connection* connection = connections[i];
        connection->refill(now);
        while (!connection->backlog.empty() && connection->spend()) {
            // The bytes are moved out before the pop destroys their slot, so they stay valid while
            // being handled.
            const std::vector<uint8_t> bytes = std::move(connection->backlog.front());
            connection->backlog.pop_front();
            handle(*connection, bytes.data(), bytes.size());
            deliver();
        }
    }
}

void server_session::handle(server_connection& connection, const uint8_t* bytes, std::size_t size)
{
    network_packet packet;
    packet.append(bytes, static_cast<unsigned int>(size));
    // For a message from the backlog this is the time of handling, not the time it reached the
    // host.
    connection.sender.arrival_ms = process_time_ms();
    const bool was_identified = connection.sender.participant != nullptr;
    // The refused counter takes in unknown and unreadable messages as well.
    if (server_dispatch(*engine, connection.sender, packet) == server_dispatch_result::handled)
        ++traffic.messages_handled;
    else
        ++traffic.messages_refused;
    // True only for the message that created the participant, so the transport details are
    // recorded once per connection.
    if (!was_identified && connection.sender.participant) {
        client* c = connection.sender.participant;
        c->peer = connection.peer;
        // The host alone: failed admin logins are counted per address, and
        // a reconnect comes from a new port.
        char host[64] = {};
        if (enet_address_get_host_ip(&connection.peer->address, host, sizeof host) == 0) c->address = host;
    }
}

void server_session::on_disconnect(ENetPeer* peer)
{
    server_connection* connection = static_cast<server_connection*>(peer->data);
    // ENet reuses peer slots, so the link is cut before the connection is deleted.
    peer->data = nullptr;
    if (!connection) return;
    client* c = connection->sender.participant;
    if (c) {
        std::printf("Client %d (%s) disconnected.\n", c->id, c->name.c_str());
        if (c->player) engine->request_leave_team(c);
        // Everyone was told of the client when it joined, in play or not,
        // so everyone is told it left: nobody keeps a record of a ghost.
        engine->server_broadcast(client_disconnected_message{c->id});
        c->peer = nullptr;
        // Unloading comes last because the steps above still need the client's skater, id and
        // name.
        c->unload();
    } else {
        std::printf("%u%u disconnected.\n", static_cast<unsigned>(peer->address.host),
                    static_cast<unsigned>(peer->address.port));
    }
    for (std::size_t i = 0; i < connections.size(); ++i) {
        if (connections[i] == connection) {
            connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    delete connection;
}

server_connection* server_session::find_connection(uint32_t connection_id) const
{
    for (server_connection* c : connections)
        if (c->sender.connection_id == connection_id) return c;
    return nullptr;
}

server_connection* server_session::find_client_connection(int32_t client_id) const
{
    // Connections that have not identified themselves have no participant and are passed over.
    for (server_connection* c : connections)
        if (c->sender.participant && c->sender.participant->id == client_id) return c;
    return nullptr;
}

void server_session::deliver()
{
    if (engine->outgoing.empty()) return;
    // The queue is emptied even when there is no host, so messages do not pile up.
    std::vector<outgoing_queue::message> queued = engine->outgoing.take();
    if (!host) return;
    for (const outgoing_queue::message& m : queued) {
        const uint8_t id = m.bytes[0];
        const uint32_t flags = message_enet_flags(message_delivery_of(id));
        const uint8_t channel = message_channel(id);
        ENetPeer* to = nullptr;
        // Both targets at 0 mean a broadcast; if both are set, the client id wins.
        if (m.target_client_id != 0 || m.target_connection != 0) {
            const server_connection* c = m.target_client_id != 0 ? find_client_connection(m.target_client_id)
                                                                 : find_connection(m.target_connection);
            if (!c) continue;  // that peer has gone
            to = c->peer;
        }
        ENetPacket* packet = enet_packet_create(m.bytes.data(), m.bytes.size(), flags);
        if (!packet) continue;
        if (to) {
            // ENet takes over the packet only when the send succeeds, so a failed one must be
            // freed here.
            if (enet_peer_send(to, channel, packet) != 0) enet_packet_destroy(packet);
        } else {
            // Every connected peer, identified or not. The host frees a
            // packet that reached nobody.
            enet_host_broadcast(host, channel, packet);
        }
    }
}

void server_session::server_send_update()
{
    const int32_t now = process_time_ms();
    const uint8_t rate = engine->tick_rate > 0 ? engine->tick_rate : 1;
    // The interval is whole milliseconds: rate 60 gives 1000 / 60 = 16, so after an update at 1000
    // the next is due at 1016. The minimum rate of 1 avoids dividing by zero.
    if (now - 1000 / rate < engine->update_counter) return;
    // Counting from now means a late pass delays the next update and does not cause a burst to
    // catch up.
    engine->update_counter = now;

    for (client* c : engine->remote_clients) {
        if (!c) continue;
        game_update_message m;
        // Until clock_sent is set all four values go out; later only those that differ from the
        // last ones sent, often the clock alone.
        if (!c->clock_sent || c->sent_game_state != engine->game_state) m.game_state = engine->game_state;
        if (!c->clock_sent || c->sent_game_clock != engine->game_clock) m.game_clock = engine->game_clock;
        if (!c->clock_sent || c->sent_game_round != engine->game_round) m.game_round = engine->game_round;
        if (!c->clock_sent || c->sent_game_pause_time != engine->game_pause_time)
            m.game_pause_time = engine->game_pause_time;
        if (m.empty()) continue;
        c->sent_game_state = engine->game_state;
        c->sent_game_clock = engine->game_clock;
        c->sent_game_round = engine->game_round;
        c->sent_game_pause_time = engine->game_pause_time;
        c->clock_sent = true;
        engine->outgoing.push_message(m, c->id);
    }
    // One snapshot for everyone; nobody to send it to, nothing to build.
    if (host && host->connectedPeers > 0) engine->outgoing.push_message(match_snapshot(*engine, now));
}

void server_session::server_send_full_game_contents(const client& target)
{
    queue_full_game_contents(*engine, target);
}

void server_session::server_deinitialize()
{
    std::printf("Deinitializing server...\n");
    if (!host) {
        initialized = false;
        return;
    }
    engine->outgoing.clear();
    int waiting = 0;
    for (server_connection* c : connections) {
        if (!c->peer) continue;
        enet_peer_disconnect(c->peer, 0);
        ++waiting;
    }
    enet_host_flush(host);
    // Give the peers a moment to confirm; whoever does not is let go.
    const int32_t deadline = process_time_ms() + SERVER_DISCONNECT_WAIT_MS;
    ENetEvent event;
    while (waiting > 0) {
        // The time left is worked out anew each round, so a stream of events cannot stretch the
        // wait past the deadline.
        const int32_t left = deadline - process_time_ms();
        if (left <= 0 || enet_host_service(host, &event, static_cast<enet_uint32>(left)) <= 0) break;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        // The event is only counted and not given to on_disconnect, so the connections list stays
        // whole for the loop below.
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) --waiting;
    }
    for (server_connection* c : connections) {
        // The client records outlive the host, whose destruction frees the peers, so their
        // pointers are cleared first.
        if (c->sender.participant) c->sender.participant->peer = nullptr;
        delete c;
    }
    connections.clear();
    enet_host_destroy(host);
    host = nullptr;
    initialized = false;
}
