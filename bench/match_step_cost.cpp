// Cost of one simulation step in the real default rink with 12 skaters: the
// default mod in local play without a window (its eleven bots), plus either
// the user standing at Center of the Kings or a twelfth bot there. Each pass
// of the engine's loop gets 8 ms of an injected clock, so every pass runs
// exactly one step; the wall time of the pass is what is measured (skaters,
// puck, nets, the physics step, bots, game actions and the match clock).
//
//   match_step_cost [--steps N] [--twelve-bots] [--repeat R]
//
// Prints mean, median, 99th percentile and maximum. Run it from the runnable
// tree (the folder holding data/).

#include <ode/ode.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/process_clock.h"
#include "roster/position.h"
#include "roster/team.h"
#include "tests/support/headless_match.h"
#include "bench/quiet_stdout.h"

namespace {

int32_t fake_now = 0;
int32_t fake_clock() { return fake_now; }

// ODE's solver prints a note now and then when bots pile up.
void quiet_ode(int, const char*, va_list) {}

template <typename T>
T* named(const std::vector<T*>& registry, const wchar_t* name)
{
    for (T* e : registry)
        if (e && e->name == name) return e;
    return nullptr;
}

double percentile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty()) return 0.0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
}

// One match of `steps` steps; the wall time of each step in milliseconds.
std::vector<double> run_match(int steps, bool twelve_bots)
{
    std::vector<double> cost;
    cost.reserve(static_cast<std::size_t>(steps));
    quiet_stdout quiet;
    fake_now = 1000;
    set_process_clock(fake_clock);
    dSetMessageHandler(&quiet_ode);
    dSetDebugHandler(&quiet_ode);
    {
        headless_match m(match_role::local);
        m.open_physics();
        m.open_scripting();
        engine_instance* engine = m.open_engine();
        engine->mod = "default";
        if (engine->begin()) {
            // Without the default mod's teams (no data/ beside it) there
            // is no match to measure, only an empty loop.
            team* kings = named(engine->teams, L"Kings");
            position* center = named(engine->positions, L"Center");
            const bool ready = kings && center;
            if (ready && twelve_bots)
                engine->create_bot("Twelfth", kings, center);
            else if (ready && engine->local_client)
                engine->request_enter_gameplay(engine->local_client, kings->id, center->id);
            for (int i = 0; ready && i < steps; ++i) {
                fake_now += 8;
                const auto start = std::chrono::steady_clock::now();
                engine->loop_once();
                const auto stop = std::chrono::steady_clock::now();
                cost.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            }
        }
        m.close();
    }
    dSetMessageHandler(nullptr);
    dSetDebugHandler(nullptr);
    set_process_clock(nullptr);
    return cost;
}

}  // namespace

int main(int argc, char** argv)
{
    int steps = 7500;  // a minute of play
    int repeat = 1;
    bool twelve_bots = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--twelve-bots")
            twelve_bots = true;
        else if (a == "--steps" && i + 1 < argc)
            steps = std::atoi(argv[++i]);
        else if (a == "--repeat" && i + 1 < argc)
            repeat = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: match_step_cost [--steps N] [--twelve-bots] [--repeat R]\n");
            return 2;
        }
    }
    if (steps <= 0 || repeat <= 0) return 2;

    for (int r = 0; r < repeat; ++r) {
        std::vector<double> cost = run_match(steps, twelve_bots);
        if (cost.empty()) {
            std::fprintf(stderr, "match_step_cost: the match did not start (run it beside data/)\n");
            return 1;
        }
        double total = 0.0;
        for (double ms : cost) total += ms;
        std::sort(cost.begin(), cost.end());
        std::printf("step cost, default rink, %s, %zu steps: mean %.3f ms, median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                    twelve_bots ? "12 bots" : "11 bots and the user", cost.size(), total / static_cast<double>(cost.size()),
                    percentile(cost, 0.5), percentile(cost, 0.99), cost.back());
    }
    return 0;
}
