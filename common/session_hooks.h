#pragma once
// What the match asks of its network endpoint. The server and client
// sessions (session/) live above the match: they read and change it, and it
// must not include them. The program fills these entries at start-up with
// the sessions' operations; a test or tool that leaves them empty gets a
// match without a network, which is what local play is anyway.
//
// Each entry takes the engine of the running match; the engine keeps the
// session that `open` made and hands it back through these calls.

#include <cstdint>

class client;
class engine_instance;

struct session_hooks {
    // Opens the role's endpoint (the server host, or the connection to the
    // configured server) once the mod is loaded; prints the session's lines.
    void (*open)(engine_instance* engine) = nullptr;
    // Every pass of the main loop: what arrived, what the match announced,
    // and on the server the clock and the snapshot when due.
    void (*tick)(engine_instance* engine) = nullptr;
    // Waits up to `ms` for traffic, taking in what arrives (a packet ends the
    // wait at once). False when there is no endpoint to wait on: the caller
    // then sleeps instead.
    bool (*wait)(engine_instance* engine, int32_t ms) = nullptr;
    // Server role: true while no peer is connected, so nobody is waiting on
    // a step or a snapshot and the loop may run its steps in bursts.
    bool (*unwatched)(const engine_instance* engine) = nullptr;
    // Client role, once per local control step: the own skater's changed
    // controls to the server.
    void (*send_update)(engine_instance* engine) = nullptr;
    // Server role: everything that exists, to one network client (on join,
    // and again after a mod change).
    void (*send_full_game_contents)(engine_instance* engine, client* target) = nullptr;
    // Closes the endpoint at the end of the match.
    void (*close)(engine_instance* engine) = nullptr;
};
