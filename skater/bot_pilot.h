#pragma once
// Low-level steering for bots: turns a point to reach, or a direction to
// face, into the turn and move inputs a user would press. A skater only
// thrusts along its own forward axis and turns about the vertical, so the
// pilot turns first and pushes when the target is ahead, and brakes early
// enough to stop where it is asked to.

#include "common/constants.h"
#include "skater/skater_input.h"

class bot_view;

class bot_pilot {
public:
    // Skates toward (tx, tz) at up to `top_speed` (world units per second).
    // With `arrive` the skater slows so that it stops on the point; with
    // `avoid` it bends its path around other skaters (wide around fallen
    // ones).
    static void go_to(const bot_view& view, float tx, float tz, float top_speed, bool arrive, bool avoid,
                      skater_input& out);
    // Brakes to a stop and turns to face `bearing` (radians, 0 faces +z).
    static void face(const bot_view& view, float bearing, skater_input& out);
    // Only the turn input toward `bearing`, with a dead band in radians.
    static void turn_toward(const bot_view& view, float bearing, float dead_band, skater_input& out);

    // The bearing from one point to another: 0 toward +z, pi/2 toward +x.
    static float bearing(float from_x, float from_z, float to_x, float to_z);
    // An angle brought into [-pi, pi).
    static float wrap(float angle);
    // `bearing` bent so that the straight path of length `distance` clears
    // the other skaters.
    static float avoid_skaters(const bot_view& view, float bearing, float distance);
    // True when the skater is about to run into another just ahead of it.
    static bool skater_close_ahead(const bot_view& view);
};
