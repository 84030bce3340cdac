// Cost of one simulation step with N skaters and a puck on the ice: every
// skater's tick (contacts, limits, stick, balance, skating), the puck's tick
// and then the physics step, as the main loop runs them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "common/constants.h"
#include "objects/active_object.h"
#include "physics/physics_object.h"
#include "skater/player.h"
#include "tests/support/headless_match.h"

namespace {

constexpr int SETTLE_STEPS = 400;

void quiet_ode(int, const char*, va_list) {}

class skater_scene {
public:
    headless_match match;  // the server: simulates, no window
    physics_instance* physics = nullptr;
    engine_instance* engine = nullptr;

    explicit skater_scene(int skaters)
    {
        std::FILE* saved = stdout;
        stdout = std::fopen("/dev/null", "w");
        physics = match.open_physics();
        engine = match.open_engine();
        dSetMessageHandler(&quiet_ode);

        physics_object* ice = physics->create_cube(0, -50, 0, 4000, 100, 4000, 0);
        ice->collision_group = COLLISION_GROUP_GROUND;
        ice->set_space(physics->space_ground);

        // Skaters on a grid 60 units apart, clear of each other's sticks.
        const int per_row = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(skaters))));
        for (int i = 0; i < skaters; ++i) {
            client* c = engine->create_client();
            player* p = engine->create_player();
            p->game = &match.app;
            p->_client = c;
            p->initialize(static_cast<float>(i % per_row) * 90.0f - 200.0f, 10.0f,
                          static_cast<float>(i / per_row) * 90.0f - 200.0f, 0.0f);
            c->player = p;
        }
        // The puck, resting on the ice away from the skaters.
        engine->create_active_puck(300.0f, 1.5f, 300.0f, 3.5f, 2.0f, 1.0f);
        for (int i = 0; i < SETTLE_STEPS; ++i) step();
        std::fclose(stdout);
        stdout = saved;
    }

    ~skater_scene()
    {
        std::FILE* saved = stdout;
        stdout = std::fopen("/dev/null", "w");
        match.close();
        std::fclose(stdout);
        stdout = saved;
        dSetMessageHandler(nullptr);
    }

    void step()
    {
        engine->process_players();
        engine->process_active_objects();
        physics->process();
    }
};

void BM_skater_step(benchmark::State& state)
{
    skater_scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.step();
    state.counters["skaters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_skater_step)->Arg(1)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
