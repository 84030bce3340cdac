// Cost of one engine-to-script call: an empty entry point of the default mod
// called by its declaration, the way the engine calls entry points and
// trigger callbacks (a trigger touched for a whole step calls once per
// contact point). The console goes to /dev/null while it runs.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>

#include "tests/support/headless_match.h"
#include "bench/quiet_stdout.h"

namespace {

void BM_script_entry_call(benchmark::State& state)
{
    quiet_stdout quiet;
    headless_match match;
    match.open_physics();
    if (!match.open_scripting("default")) {
        state.SkipWithError("the default mod did not build (run beside data/)");
        return;
    }
    scripting_instance* host = match.scripting;
    const std::string declaration = "void _deinitialize()";
    for (auto _ : state) benchmark::DoNotOptimize(host->run_void_function(declaration));
}
BENCHMARK(BM_script_entry_call)->Unit(benchmark::kMicrosecond);

}  // namespace
