#pragma once
// Who sent the message a handler is applying, as far as the match cares:
// which connection it came in on, the participant behind it once it has
// identified itself (server side), and when it arrived on this machine's
// clock. Plain data: a handler reads it and never reaches the transport, so
// tests and fuzz targets make one by hand.

#include <cstdint>

class client;

class session_peer {
public:
    // The session's number for the connection (from 1); replies to a peer
    // that has no client yet are addressed by it.
    uint32_t connection_id = 0;
    // Server side: the participant this connection identified as; null
    // before identification (and for a peer refused for its build).
    client* participant = nullptr;
    // Process clock (ms) when the message arrived.
    int32_t arrival_ms = 0;
};
