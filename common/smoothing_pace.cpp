/*
 * Turns the snapshot and frame rates into per-frame gap fractions, and measures a turn in snapshot
 * intervals from its origin.
 */
#include "common/smoothing_pace.h"

#include <cmath>

smoothing_pace smoothing_pace::of(int32_t tick_rate, int32_t frame_rate)
{
    smoothing_pace pace;
    if (tick_rate <= 0 || frame_rate <= 0) return pace;
    // Snapshots per frame.
    const float ratio = static_cast<float>(tick_rate) / static_cast<float>(frame_rate);
    pace.k = ratio * 0.48f;
    pace.k_y = ratio * 0.95f;
    pace.interval_ms = 1000.0f / static_cast<float>(tick_rate);
    pace.frame_ms = 1000.0f / static_cast<float>(frame_rate);
    pace.moves = true;
    return pace;
}

float smoothing_pace::progress(int32_t now, int32_t origin) const
{
    // A pace left at its defaults has interval_ms 0, and dividing by it would give NaN or
    // infinity.
    if (!moves) return 0.0f;
    return static_cast<float>(now - origin) / interval_ms;
}

int32_t smoothing_pace::turn_origin(int32_t now) const
{
    // At 60 frames per second 16.67 ms rounds to 17.
    return now - static_cast<int32_t>(std::lround(frame_ms));
}

bool all_finite(const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}
