// The server session under load, over real ENet on 127.0.0.1 in this
// process: a server match with the default mod and its session, and
// protocol clients written against the wire. Each benchmark is one run of a
// few seconds of real time, paced like the main loop (passes, and waits
// inside the transport up to the next deadline).
//
// The server's CPU is the CPU time of this thread inside the server's pass
// and wait, so the protocol clients sharing the thread are not counted.
// Traffic is what the clients received as messages (ENet's own headers and
// acknowledgements come on top).

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/constants.h"
#include "engine/engine_instance.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/team.h"
#include "session/network_sessions.h"
#include "session/server_session.h"
#include "tests/support/headless_match.h"
#include "tests/support/protocol_client.h"

namespace {

using wall_clock = std::chrono::steady_clock;

double thread_cpu_us()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double seconds_since(wall_clock::time_point start)
{
    return std::chrono::duration<double>(wall_clock::now() - start).count();
}

// The engine talks on stdout; a benchmark's table should not drown in it.
class quiet_stdout {
public:
    quiet_stdout() : saved(stdout) { stdout = std::fopen("/dev/null", "w"); }
    ~quiet_stdout()
    {
        std::fclose(stdout);
        stdout = saved;
    }

private:
    std::FILE* saved;
};

// The session's own share of a pass (taking in, handling, delivering and
// the snapshot), apart from the simulation.
void (*session_tick)(engine_instance*) = nullptr;
double session_tick_us = 0.0;

void timed_session_tick(engine_instance* engine)
{
    const double before = thread_cpu_us();
    session_tick(engine);
    session_tick_us += thread_cpu_us() - before;
}

// A server match on a free port with its session open, and the server's
// share of one thread's CPU time counted pass by pass.
class served_match {
public:
    headless_match match;
    engine_instance* engine = nullptr;
    server_session* server = nullptr;
    uint16_t port = 0;
    double server_cpu_us = 0.0;
    double largest_pass_us = 0.0;
    double wait_cpu_us = 0.0;  // inside the transport's wait (events taken there)
    long passes = 0;

    bool open()
    {
        match.open_server_match("default");
        engine = match.engine;
        engine->port = 0;
        engine->tick_rate = 30;
        install_network_sessions(match.app.sessions);
        session_tick = match.app.sessions.tick;
        match.app.sessions.tick = timed_session_tick;
        match.app.sessions.open(engine);
        server = engine->server_endpoint;
        port = server ? server->bound_port() : 0;
        return port != 0;
    }

    // One pass of the main loop; counted.
    void pass()
    {
        const double before = thread_cpu_us();
        engine->loop_once();
        const double spent = thread_cpu_us() - before;
        server_cpu_us += spent;
        largest_pass_us = std::max(largest_pass_us, spent);
        ++passes;
    }

    // The idle part of the main loop, at most `cap_ms`; counted.
    void wait(int32_t cap_ms)
    {
        const int32_t ms = std::min(cap_ms, engine->time_until_next_deadline());
        if (ms <= 0) return;
        const double before = thread_cpu_us();
        match.app.sessions.wait(engine, ms);
        const double spent = thread_cpu_us() - before;
        server_cpu_us += spent;
        wait_cpu_us += spent;
    }

    void reset_counts()
    {
        session_tick_us = 0.0;
        wait_cpu_us = 0.0;
        server_cpu_us = 0.0;
        largest_pass_us = 0.0;
        passes = 0;
    }
};

std::size_t received_bytes(const protocol_client& c, uint8_t only_id = 0)
{
    std::size_t n = 0;
    for (const std::vector<uint8_t>& m : c.received)
        if (only_id == 0 || (!m.empty() && m[0] == only_id)) n += m.size();
    return n;
}

// 12 network clients in play (two teams of six), each sending its controls
// at 125 Hz as a game client does from its control step, with tick rate 30.
void BM_server_with_12_network_skaters(benchmark::State& state)
{
    constexpr int SKATERS = 12;
    constexpr double SECONDS = 4.0;
    for (auto _ : state) {
        quiet_stdout quiet;
        served_match served;
        if (!served.open()) {
            state.SkipWithError("the server host could not be opened");
            return;
        }
        const auto pass = [&served] { served.pass(); };
        std::vector<std::unique_ptr<protocol_client>> clients;
        for (int i = 0; i < SKATERS; ++i) {
            clients.push_back(std::make_unique<protocol_client>());
            protocol_client& c = *clients.back();
            if (!c.connect(served.port, pass) || !c.identify("skater" + std::to_string(i + 1), pass)) {
                state.SkipWithError("a client could not join");
                return;
            }
            const int32_t team_id = served.engine->teams[static_cast<std::size_t>(i % 2)]->id;
            const int32_t position_id = served.engine->positions[static_cast<std::size_t>(i / 2)]->id;
            c.send(request_enter_gameplay_message{team_id, position_id});
            const int32_t own = c.own_id;
            if (!c.wait_until(
                    [&] {
                        const client* me = served.engine->get_client_by_id(own);
                        return me && me->player;
                    },
                    5000, pass)) {
                state.SkipWithError("a client could not enter play");
                return;
            }
        }
        for (auto& c : clients) {
            c->pump();
            c->received.clear();
        }
        served.reset_counts();

        const auto start = wall_clock::now();
        auto next_input = start;
        int turn = 0;
        while (seconds_since(start) < SECONDS) {
            served.pass();
            if (wall_clock::now() >= next_input) {
                next_input += std::chrono::milliseconds(8);
                ++turn;
                for (std::size_t i = 0; i < clients.size(); ++i) {
                    client_user_update_message input;
                    input.input_move = MOVEMENT_STATE_FORWARD;
                    input.input_turn = static_cast<uint8_t>((turn / 60 + static_cast<int>(i)) % 2 ? TURNING_STATE_LEFT
                                                                                                    : TURNING_STATE_RIGHT);
                    input.stick = pitch_yaw{0.1f * static_cast<float>(turn % 10), 0.05f * static_cast<float>(i)};
                    clients[i]->send(input);
                }
            }
            for (auto& c : clients) c->pump();
            const auto until_input =
                std::chrono::duration_cast<std::chrono::milliseconds>(next_input - wall_clock::now()).count();
            served.wait(static_cast<int32_t>(std::max<long long>(0, until_input)));
        }
        const double seconds = seconds_since(start);
        for (auto& c : clients) c->pump();

        const protocol_client& watcher = *clients.front();
        const std::vector<uint8_t>* snapshot = nullptr;
        for (const std::vector<uint8_t>& m : watcher.received)
            if (!m.empty() && m[0] == NETWORK_MESSAGE_TYPE_TRANSLATION_PACK_UPDATE) snapshot = &m;
        state.counters["snapshot_bytes"] = snapshot ? static_cast<double>(snapshot->size()) : 0.0;
        state.counters["snapshots_per_s"] =
            static_cast<double>(watcher.count(NETWORK_MESSAGE_TYPE_TRANSLATION_PACK_UPDATE)) / seconds;
        state.counters["kbit_s_per_client"] = static_cast<double>(received_bytes(watcher)) * 8.0 / seconds / 1000.0;
        state.counters["server_passes_per_s"] = static_cast<double>(served.passes) / seconds;
        state.counters["server_us_per_pass"] = served.server_cpu_us / static_cast<double>(served.passes);
        state.counters["server_largest_pass_us"] = served.largest_pass_us;
        state.counters["server_core_percent"] = served.server_cpu_us / (seconds * 1e6) * 100.0;
        // The network part alone: the session's pass plus the waits.
        state.counters["session_core_percent"] =
            (session_tick_us + served.wait_cpu_us) / (seconds * 1e6) * 100.0;
        for (auto& c : clients) c->disconnect();
    }
}
BENCHMARK(BM_server_with_12_network_skaters)->Iterations(1)->Unit(benchmark::kMillisecond);

// One peer in play floods the server with unreliable input and chat (400
// messages between two passes, tens of thousands a second) while another
// plays normally: the server's work per pass stays bounded.
void BM_server_pass_under_flood(benchmark::State& state)
{
    constexpr double SECONDS = 3.0;
    for (auto _ : state) {
        quiet_stdout quiet;
        served_match served;
        if (!served.open()) {
            state.SkipWithError("the server host could not be opened");
            return;
        }
        const auto pass = [&served] { served.pass(); };
        protocol_client flooder, fair;
        for (protocol_client* c : {&flooder, &fair}) {
            if (!c->connect(served.port, pass) || !c->identify(c == &fair ? "fair" : "flood", pass)) {
                state.SkipWithError("a client could not join");
                return;
            }
            c->send(request_enter_gameplay_message{served.engine->teams.front()->id, c == &fair ? 2 : 1});
        }
        for (int i = 0; i < 50; ++i) pass();
        served.reset_counts();
        const uint64_t handled_before = served.server->traffic.messages_handled;
        const uint64_t events_before = served.server->traffic.events;

        const auto start = wall_clock::now();
        long sent = 0;
        int steps_before = served.engine->last_process_time;
        while (seconds_since(start) < SECONDS) {
            for (int k = 0; k < 400; ++k, ++sent) {
                if (sent % 3 == 0) {
                    flooder.send(chat_to_server_message{L"spam"}, 0);
                } else {
                    client_user_update_message input;
                    input.input_move = static_cast<uint8_t>(sent % 2 ? MOVEMENT_STATE_FORWARD : MOVEMENT_STATE_BACKWARD);
                    flooder.send(input, 0);
                }
            }
            served.pass();
            flooder.pump();
            fair.pump();
            flooder.received.clear();
            fair.received.clear();
            served.wait(1);
        }
        const double seconds = seconds_since(start);
        state.counters["flood_messages_per_s"] = static_cast<double>(sent) / seconds;
        state.counters["events_taken_per_s"] =
            static_cast<double>(served.server->traffic.events - events_before) / seconds;
        state.counters["handled_per_s"] =
            static_cast<double>(served.server->traffic.messages_handled - handled_before) / seconds;
        state.counters["server_us_per_pass"] = served.server_cpu_us / static_cast<double>(served.passes);
        state.counters["server_largest_pass_us"] = served.largest_pass_us;
        state.counters["session_us_per_pass"] = session_tick_us / static_cast<double>(served.passes);
        state.counters["sim_ms_advanced_per_s"] =
            static_cast<double>(served.engine->last_process_time - steps_before) / seconds;
        flooder.disconnect();
        fair.disconnect();
    }
}
BENCHMARK(BM_server_pass_under_flood)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
