// The server's handlers for every client message, driven by bytes through
// server_dispatch with no transport. Each input starts from the same match:
// the default mod, one client identified and in play (connection 1), and
// one peer that has not identified itself yet (connection 2). Records of
// kind 0 come from the player in play, 1 from the unidentified peer, 2 from
// a third peer that was identified but is not in play; kind 3 and above let
// the match run kind - 2 steps (at most 16), so what the messages set
// reaches the bodies. After the input the match runs a few steps more and
// must hold every match invariant, and what the server queued for sending
// stays within a bound of the input's size.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "roster/position.h"
#include "roster/team.h"
#include "session/server_handlers.h"
#include "tests/fuzz/fuzz_records.h"
#include "tests/fuzz/match_invariants.h"
#include "tests/support/headless_match.h"

namespace {

int32_t fuzz_now = 0;
int32_t fuzz_clock() { return fuzz_now; }

constexpr int MAX_STEPS = 64;      // per input, so one input stays quick
constexpr std::size_t PEERS = 3;   // the connections of the fixture

template <typename Message>
void apply(engine_instance& engine, session_peer& from, const Message& message)
{
    network_packet packet;
    message.write(packet);
    server_dispatch(engine, from, packet);
}

std::size_t queued_bytes(const engine_instance& engine)
{
    std::size_t n = 0;
    for (const outgoing_queue::message& m : engine.outgoing.messages) n += m.bytes.size();
    return n;
}

void step(engine_instance& engine)
{
    fuzz_now += 8;
    engine.loop_processing();
    engine.loop_game_actions();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The match prints a line for every participant; the fuzzer reports on
    // stderr.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz_now = 1000000;
    set_process_clock(fuzz_clock);
    headless_match match;
    match.open_server_match("default");
    engine_instance& engine = *match.engine;
    engine.process_interval = 8.0f;
    engine.last_process_time = fuzz_now;
    engine.clock_tick_time = fuzz_now;

    session_peer player, stranger, watcher;
    player.connection_id = 1;
    stranger.connection_id = 2;
    watcher.connection_id = 3;
    apply(engine, player, supply_identification_message{match.app.build, "Ann", 1});
    apply(engine, player, request_enter_gameplay_message{engine.teams[0]->id, engine.positions[0]->id});
    apply(engine, watcher, supply_identification_message{match.app.build, "Cid", -1});
    if (!player.participant || !player.participant->player || !watcher.participant) {
        std::fprintf(stderr, "the fixture could not put a client in play\n");
        std::abort();
    }
    // The largest reply to one message is the whole world for a joiner.
    const std::size_t world_bytes = queued_bytes(engine);
    engine.outgoing.clear();

    session_peer* peers[PEERS] = {&player, &stranger, &watcher};
    fuzz_records records(data, size);
    uint8_t kind = 0;
    const uint8_t* bytes = nullptr;
    std::size_t count = 0;
    int steps = 0;
    while (records.next(kind, bytes, count)) {
        if (kind < PEERS) {
            network_packet packet;
            packet.append(bytes, static_cast<unsigned int>(count));
            server_dispatch(engine, *peers[kind], packet);
        } else {
            for (int i = 0; i < ((kind - static_cast<int>(PEERS)) & 15) + 1 && steps < MAX_STEPS; ++i, ++steps) step(engine);
        }
    }
    for (int i = 0; i < 4; ++i) step(engine);

    match_invariants::require(engine, match.physics, PEERS);
    // Replies are bounded by what was asked: at most one world (only the
    // stranger can still join) plus a small reply or broadcast per record.
    const std::size_t bound = 2 * world_bytes + 64 * size + 4096;
    if (queued_bytes(engine) > bound) {
        std::fprintf(stderr, "the server queued %zu bytes for a %zu byte input\n", queued_bytes(engine), size);
        std::abort();
    }
    match.close();
    set_process_clock(nullptr);
    return 0;
}
