/*
 * Serves time from an injected source when one is set, otherwise as milliseconds elapsed since
 * process_start was initialised.
 */
#include "common/process_clock.h"

#include <chrono>

namespace {

const std::chrono::steady_clock::time_point process_start = std::chrono::steady_clock::now();

int32_t monotonic_ms()
{
    const auto elapsed = std::chrono::steady_clock::now() - process_start;
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// Null selects monotonic_ms; swapping sources leaves process_start alone, so restoring null
// resumes the same count.
clock_source current_source = nullptr;

}  // namespace

int32_t process_time_ms()
{
    return current_source ? current_source() : monotonic_ms();
}

void set_process_clock(clock_source source)
{
    current_source = source;
}
