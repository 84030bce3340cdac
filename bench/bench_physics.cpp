// Cost of one physics step on rink-like scenes: a ring of static board walls,
// a ground plane and N free boxes resting on the ground. The collision part
// (record reset, space tests, contact joints) is measured apart from the
// full step so its share is visible.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdarg>

#include "common/constants.h"
#include "physics/physics_object.h"
#include "tests/support/headless_match.h"

namespace {

constexpr int WALLS = 40;
constexpr float RINK_RADIUS = 60.0f;
constexpr float BOX_SIZE = 2.0f;
constexpr float BOX_SPACING = 3.0f;
constexpr int SETTLE_STEPS = 300;

// Flat boxes on a plane make ODE's LCP solver print a note now and then;
// keep the benchmark output readable.
void quiet_ode(int, const char*, va_list) {}

class rink_scene {
public:
    headless_match match;  // the server: collisions on, no graphics
    physics_instance& physics = *match.open_physics();

    explicit rink_scene(int boxes)
    {
        dSetMessageHandler(&quiet_ode);

        physics_object* ice = physics.create_plane(0, 1, 0, 0);
        ice->collision_group = COLLISION_GROUP_GROUND;
        ice->set_space(physics.space_ground);

        // Board walls around a circle, each a static box turned to face the
        // centre.
        const float segment = 2.0f * RINK_RADIUS * std::sin(3.14159265f / WALLS) + 0.5f;
        for (int i = 0; i < WALLS; ++i) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / WALLS;
            physics_object* wall = physics.create_cube(RINK_RADIUS * std::cos(angle), 2.0f,
                                                       RINK_RADIUS * std::sin(angle), 1.0f, 4.0f, segment, 0.0f);
            wall->set_rotation(0.0f, -angle, 0.0f);
            wall->collision_group = COLLISION_GROUP_ENVIRONMENT;
            wall->set_space(physics.space_environment);
        }

        // Free boxes on a square grid around the centre, just above the ice.
        const int per_row = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
        const float start = -0.5f * BOX_SPACING * static_cast<float>(per_row - 1);
        for (int i = 0; i < boxes; ++i) {
            const float x = start + BOX_SPACING * static_cast<float>(i % per_row);
            const float z = start + BOX_SPACING * static_cast<float>(i / per_row);
            physics_object* box = physics.create_cube(x, BOX_SIZE / 2 + 0.01f, z, BOX_SIZE, BOX_SIZE, BOX_SIZE, 1.0f);
            box->set_space(physics.space_generic_objects);
        }
        for (int i = 0; i < SETTLE_STEPS; ++i) physics.process();
    }

    ~rink_scene() { dSetMessageHandler(nullptr); }
};

void BM_physics_process(benchmark::State& state)
{
    rink_scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.physics.process();
    std::size_t records = 0;
    for (const physics_object* o : scene.physics.objects) records += o->collisions_first.size();
    state.counters["contacts"] = static_cast<double>(records);
    state.counters["geoms"] = static_cast<double>(scene.physics.objects.size());
}

// The collision part of one step alone: what process does before dWorldStep
// and the contact group emptying after it. The world does not move, so every
// iteration sees the same resting contacts.
void BM_physics_collisions(benchmark::State& state)
{
    rink_scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (physics_object* o : scene.physics.objects) o->clear_collisions();
        scene.physics.collisions_tick();
        dJointGroupEmpty(scene.physics.contact_group);
    }
}

}  // namespace

BENCHMARK(BM_physics_process)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_physics_collisions)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
