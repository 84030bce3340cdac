#pragma once
// The server's network endpoint: one ENet host on any interface that clients
// connect to. Every pass of the main loop, server_tick takes in what the
// peers sent (identifying them, applying their messages, cleaning up after
// departures), delivers what the match announced, and at the tick rate sends
// every client the clock and the pose snapshot.
//
// Order of one server_tick:
//   1. peers whose backlog waited get their share of this pass;
//   2. up to SERVER_EVENTS_PER_PASS transport events (connects, messages,
//      disconnects), each followed by delivering what it caused;
//   3. what the match announced in this pass, then clock and snapshot.
// The simulation runs between passes, so bounding each pass bounds how long
// a flood of packets can hold it up.

#include <cstdint>
#include <vector>

#include "session/server_connection.h"

class client;
class engine_instance;
struct _ENetHost;
struct _ENetPeer;

constexpr int SERVER_PEERS = 32;
constexpr int SERVER_CHANNELS = 6;
constexpr int SERVER_EVENTS_PER_PASS = 256;
// How long a clean stop waits for the peers to confirm the disconnect.
constexpr int32_t SERVER_DISCONNECT_WAIT_MS = 500;

class server_traffic {
public:
    uint64_t events = 0;            // transport events taken in
    uint64_t messages_handled = 0;  // reached the dispatcher
    uint64_t messages_deferred = 0; // waited in a backlog first
    uint64_t messages_dropped = 0;  // lost to a full backlog
    uint64_t messages_refused = 0;  // unknown id, not allowed now, or unreadable
    uint64_t full_passes = 0;       // passes that stopped at SERVER_EVENTS_PER_PASS
};

class server_session {
public:
    engine_instance* engine = nullptr;
    bool initialized = false;  // the host exists
    _ENetHost* host = nullptr;
    std::vector<server_connection*> connections;  // connect order
    uint32_t next_connection_id = 0;
    server_traffic traffic;

    explicit server_session(engine_instance* owner) : engine(owner) {}
    server_session(const server_session&) = delete;
    server_session& operator=(const server_session&) = delete;
    ~server_session();

    // Prints the server's lines and opens the host on the engine's port (0:
    // any free port). False when the network library or the host failed.
    bool server_initialize();
    void server_tick();
    // Clock messages and the snapshot, when the tick interval has passed.
    void server_send_update();
    // Everything that exists, to one network client.
    void server_send_full_game_contents(const client& target);
    // Disconnects every peer, gives them a moment to hear it, and closes the
    // host: clients learn at once instead of after the transport's timeout.
    void server_deinitialize();

    // Waits up to `ms` inside the transport, taking in the first event.
    bool wait(int32_t ms);
    // The UDP port the host is bound to (0 without a host).
    uint16_t bound_port() const;
    // Sends what is queued in engine->outgoing, in order.
    void deliver();

private:
    void take_event(void* event);
    void on_connect(_ENetPeer* peer);
    void on_receive(_ENetPeer* peer, const uint8_t* bytes, std::size_t size);
    void on_disconnect(_ENetPeer* peer);
    void handle(server_connection& connection, const uint8_t* bytes, std::size_t size);
    void run_backlogs();
    server_connection* find_connection(uint32_t connection_id) const;
    server_connection* find_client_connection(int32_t client_id) const;
};
