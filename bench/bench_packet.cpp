// Cost of building and reading a snapshot-sized message.

#include <benchmark/benchmark.h>

#include "network/network_packet.h"

// Each iteration builds a fresh packet of int and float pairs, hands its bytes to a second packet
// and reads them back in the order written.
static void BM_packet_write_read(benchmark::State& state)
{
    const int values = static_cast<int>(state.range(0));
    for (auto _ : state) {
        network_packet out;
        for (int i = 0; i < values; ++i) out << static_cast<int32_t>(i) << static_cast<float>(i) * 0.5f;
        network_packet in;
        in.append(out.getData(), out.getDataSize());
        int32_t a = 0;
        float b = 0.0f;
        for (int i = 0; i < values; ++i) in >> a >> b;
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
    // Counts 8 bytes per pair, a 4-byte integer and a 4-byte float, once per round trip: 256 pairs
    // give 2048 bytes.
    state.SetBytesProcessed(state.iterations() * values * 8);
}
BENCHMARK(BM_packet_write_read)->Arg(16)->Arg(256)->Arg(4096);
