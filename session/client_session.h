#pragma once
// The client's network endpoint: one ENet host with a single connection to
// the server. client_initialize connects (waiting up to 5 s); every pass of
// the main loop client_tick applies what the server sent and delivers what
// the match sent (requests, chat, the input of client_send_update);
// client_deinitialize says goodbye.
//
// A lost server leaves the match as it was last seen, with a chat line
// saying so; the in-match menu still ends the match.

#include <cstdint>
#include <string>

#include "network/network_messages_play.h"
#include "skater/skater_input.h"

class engine_instance;
struct _ENetHost;
struct _ENetPeer;

constexpr int CLIENT_CHANNELS = 6;
constexpr int CLIENT_CONNECT_CHANNELS = 2;
constexpr int32_t CLIENT_CONNECT_WAIT_MS = 5000;
constexpr int32_t CLIENT_DISCONNECT_WAIT_MS = 3000;
// A server can send a whole world at once; applying more than this per pass
// would hold up the window, and the rest waits for the next pass.
constexpr int CLIENT_EVENTS_PER_PASS = 1024;

class client_session {
public:
    engine_instance* engine = nullptr;
    bool initialized = false;  // the host exists
    bool connected = false;    // the server answered and has not gone away
    _ENetHost* host = nullptr;
    _ENetPeer* server_peer = nullptr;
    // Scripted runs (--join): the team and position to ask for once this
    // client knows its own record and both exist; 0 when nothing is asked.
    int32_t join_team_id = 0;
    int32_t join_position_id = 0;

    explicit client_session(engine_instance* owner) : engine(owner) {}
    client_session(const client_session&) = delete;
    client_session& operator=(const client_session&) = delete;
    ~client_session();

    // Connects to engine->server_address and engine->port. False when the
    // connection could not be made (the match still runs, showing nothing).
    bool client_initialize();
    void client_tick();
    // Message 44 with the own skater's controls that changed since the last
    // one (only the end tag when none did).
    void client_send_update();
    // Message 44 from `now`: exactly the controls that differ from `sent`
    // (a value that moved at all is sent), and `sent` brought up to date.
    // Tools that speak for a client build their input messages with it too.
    static client_user_update_message input_changes(const skater_input& now, skater_input& sent);
    void client_deinitialize();

    // Waits up to `ms` inside the transport, taking in the first event.
    bool wait(int32_t ms);
    // Sends what is queued in engine->outgoing to the server, in order.
    void deliver();

private:
    void take_event(void* event);
    void ask_to_join();
};
