#pragma once
// One protocol client of the load generator: an ENet host with a single
// connection, answering the server the way a game client does. It
// identifies, asks for its place (a team and position) once it knows the
// listings, and in play sends message 44 with scripted input every
// simulation step, while counting the snapshots and bytes it receives.
// No match runs here: the client keeps only ids and counters, so hundreds
// fit in one process.

#include <enet/enet.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scripted_input.h"

class load_client {
public:
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    std::string name;
    int32_t index = 0;        // 0-based, also the input script's phase
    int32_t own_id = 0;       // from message 12
    bool connected = false;
    bool gone = false;        // the server ended the connection
    bool in_play = false;
    bool spectating = false;  // no free place was left
    int64_t connect_start_us = 0;
    int64_t joined_us = -1;   // when message 12 arrived
    int64_t step = 0;
    scripted_input input;

    // Places as the listings name them; `wanted` is the index of the place
    // asked for next (each refusal moves on to the next).
    std::vector<int32_t> teams, positions;
    std::size_t wanted = 0;
    int64_t asked_us = -1;

    // Counted while `counting` is set.
    bool counting = false;
    uint64_t snapshots = 0;
    uint64_t snapshot_bytes = 0;
    uint64_t bytes = 0;

    load_client() = default;
    load_client(const load_client&) = delete;
    load_client& operator=(const load_client&) = delete;
    ~load_client();

    bool connect(const char* address, uint16_t port, int64_t now_us);
    // Takes in everything that arrived (no waiting) and answers it.
    void pump(int64_t now_us);
    // One simulation step of input, when in play.
    void send_step();
    // Leaves: a polite disconnect, or (killed) none at all.
    void leave(bool polite);

private:
    void receive(const uint8_t* data, std::size_t size, int64_t now_us);
    void ask_for_place(int64_t now_us);
    template <typename Message>
    void send(const Message& message);
};
