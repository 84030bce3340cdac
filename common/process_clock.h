#pragma once
// The process clock in milliseconds. Everything that paces the match (the
// simulation step, the match clock, frames, chat times, network ticks) reads
// it through here, so tests can drive the cadences without sleeping.

#include <cstdint>

using clock_source = int32_t (*)();

// Milliseconds since the process started (monotonic), or the injected source.
int32_t process_time_ms();

// Replaces the time source; nullptr restores the monotonic clock.
void set_process_clock(clock_source source);
