#pragma once
// One peer of the server host, from its connect event to its disconnect
// event: the transport handle, what the message handlers see of it, and its
// share of the server's attention. A peer may have at most
// SERVER_MESSAGES_PER_SECOND messages handled per second on average (with
// bursts of SERVER_MESSAGE_BURST); what it sends beyond that waits in its
// backlog for later passes, and beyond SERVER_BACKLOG_LIMIT waiting messages
// the rest is dropped. A real client sends one input message per simulation
// step (125 a second at most) and a few others, so it never waits; a peer
// that floods costs the server bounded work per pass and only delays itself.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "session/session_peer.h"

struct _ENetPeer;

constexpr double SERVER_MESSAGES_PER_SECOND = 500.0;
constexpr double SERVER_MESSAGE_BURST = 64.0;
constexpr std::size_t SERVER_BACKLOG_LIMIT = 512;

class server_connection {
public:
    _ENetPeer* peer = nullptr;
    session_peer sender;
    double allowance = SERVER_MESSAGE_BURST;  // messages that may be handled now
    int32_t allowance_time = 0;               // process clock (ms) of the last refill
    std::deque<std::vector<uint8_t>> backlog;  // whole messages, oldest first
    uint64_t dropped = 0;                      // messages lost to a full backlog

    // Adds what the time since the last refill earned, up to the burst.
    void refill(int32_t now)
    {
        const int32_t elapsed = now - allowance_time;
        allowance_time = now;
        if (elapsed <= 0) return;
        allowance += elapsed * (SERVER_MESSAGES_PER_SECOND / 1000.0);
        if (allowance > SERVER_MESSAGE_BURST) allowance = SERVER_MESSAGE_BURST;
    }
    // Takes one message's worth of allowance; false when none is left.
    bool spend()
    {
        if (allowance < 1.0) return false;
        allowance -= 1.0;
        return true;
    }
};
