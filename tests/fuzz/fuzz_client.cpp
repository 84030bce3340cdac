// The client's handlers for every server message, driven by bytes through
// client_dispatch with no transport. Each input starts from the same client
// match mid-join: the first part of a real join (the server's settings, its
// own identity, teams, positions and statistics; no play object yet),
// recorded once from a server match in this process. Records of kind 0 are
// messages from the server; kind 1 and above let the client's match run
// `kind` steps (at most 16), smoothing included. After the input the match
// must hold every match invariant.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "session/client_handlers.h"
#include "tests/fuzz/captured_match.h"
#include "tests/fuzz/fuzz_records.h"
#include "tests/fuzz/match_invariants.h"
#include "tests/support/headless_match.h"

namespace {

int32_t fuzz_now = 0;
int32_t fuzz_clock() { return fuzz_now; }

constexpr int MAX_STEPS = 64;

std::vector<message_bytes> mid_join;

void receive(engine_instance& engine, const session_peer& server, const uint8_t* bytes, std::size_t count)
{
    network_packet packet;
    packet.append(bytes, static_cast<unsigned int>(count));
    client_dispatch(engine, server, packet);
}

void step(engine_instance& engine)
{
    fuzz_now += 8;
    engine.loop_processing();
    engine.loop_game_actions();
    engine.perform_network_tweening();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    captured_match capture;
    capture.record(0);
    mid_join.assign(capture.second_join.begin(),
                    capture.second_join.begin() + static_cast<std::ptrdiff_t>(capture.mid_join_length()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz_now = 1000000;
    set_process_clock(fuzz_clock);
    headless_match match(match_role::client);
    engine_instance& engine = *match.open_client_match();
    engine.process_interval = 8.0f;
    engine.last_process_time = fuzz_now;
    engine.clock_tick_time = fuzz_now;
    session_peer server;
    for (const message_bytes& m : mid_join) receive(engine, server, m.data(), m.size());

    fuzz_records records(data, size);
    uint8_t kind = 0;
    const uint8_t* bytes = nullptr;
    std::size_t count = 0;
    int steps = 0;
    while (records.next(kind, bytes, count)) {
        server.arrival_ms = fuzz_now;
        if (kind == 0)
            receive(engine, server, bytes, count);
        else
            for (int i = 0; i < ((kind - 1) & 15) + 1 && steps < MAX_STEPS; ++i, ++steps) step(engine);
    }
    step(engine);

    match_invariants::require(engine, match.physics, 0);
    match.close();
    set_process_clock(nullptr);
    return 0;
}
