// Cost of one engine-to-script call: an empty entry point of the default mod
// called by its declaration, the way the engine calls entry points and
// trigger callbacks (a trigger touched for a whole step calls once per
// contact point). The console goes to /dev/null while it runs.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>

#include "tests/support/headless_match.h"

namespace {

class console_to_null {
public:
    console_to_null()
    {
        std::fflush(stdout);
        saved = dup(1);
        std::FILE* null = std::fopen("/dev/null", "w");
        if (null) {
            dup2(fileno(null), 1);
            std::fclose(null);
        }
    }
    ~console_to_null()
    {
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, 1);
            close(saved);
        }
    }

private:
    int saved = -1;
};

void BM_script_entry_call(benchmark::State& state)
{
    console_to_null quiet;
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
