#pragma once
// How far a client moves a visual toward the pose the server last sent, per
// application of the smoothing. The fractions assume one application per
// rendered frame: with `tick_rate` snapshots and `frame_rate` frames per
// second, the frames between two snapshots cover about 0.48 of the gap on
// the horizontal axes (and on every axis of a skater's parts) and 0.95 on
// the vertical axis of play objects. At 30 snapshots and 60 frames per
// second that is 0.24 and 0.475 per frame.

#include <cstdint>

struct smoothing_pace {
    float k = 0.0f;            // fraction of the gap per frame: play objects' x and z, skater parts
    float k_y = 0.0f;          // fraction of the gap per frame: play objects' y
    float interval_ms = 0.0f;  // ms between two snapshots
    float frame_ms = 0.0f;     // ms between two frames
    bool moves = false;        // false when a rate is not positive: nothing is moved

    static smoothing_pace of(int32_t tick_rate, int32_t frame_rate);
    // Snapshot intervals since `origin` (both ms of this machine's clock):
    // 0 at the origin, 1 one snapshot interval later.
    float progress(int32_t now, int32_t origin) const;
    // Where a turn toward a snapshot applied at `now` counts from: one frame
    // back, so the frame that applies it already shows one frame's share of
    // the turn and every later frame one more, whatever the arrival time.
    int32_t turn_origin(int32_t now) const;
};

// True when none of the `count` values is NaN or infinite.
bool all_finite(const float* values, int count);
