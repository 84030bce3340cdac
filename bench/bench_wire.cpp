// Size and cost of the pose snapshot with a full match on the ice: 12 skaters
// and 1 puck. "bytes" is the message as handed to ENet (ENet adds its own
// headers); "kbit_per_s_at_30Hz" is bytes x 8 x 30 / 1000 per client.

#include <benchmark/benchmark.h>

#include "network/network_messages_play.h"

namespace {

translation_pack_update_message full_match_snapshot()
{
    translation_pack_update_message m;
    m.server_time = 123456;
    m.objects.push_back({1, {0.0f, 0.05f, 3.0f}, {0.0f, 12.0f, 0.0f}});
    for (int32_t i = 1; i <= 12; ++i) {
        const float f = static_cast<float>(i);
        m.skaters.push_back({i, {f, 1.6f, -f}, {0, f, 0}, {f, 0.9f, -f}, {0, f, 0}, {f + 0.5f, 0.1f, -f}, {5, f, 80}});
    }
    return m;
}

}  // namespace

static void BM_snapshot_12_skaters_1_puck(benchmark::State& state)
{
    const translation_pack_update_message snapshot = full_match_snapshot();
    std::size_t bytes = 0;
    for (auto _ : state) {
        network_packet out;
        snapshot.write(out);
        network_packet in;
        in.append(out.getData(), out.getDataSize());
        uint8_t id = 0;
        in >> id;
        translation_pack_update_message back;
        benchmark::DoNotOptimize(back.read(in));
        bytes = out.data.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["kbit_per_s_at_30Hz"] = static_cast<double>(bytes) * 8.0 * 30.0 / 1000.0;
}
BENCHMARK(BM_snapshot_12_skaters_1_puck);
