#pragma once
// Playing a loose puck with one sweep of the stick, the way a person flicks
// it with the mouse: the skater comes at the puck with the blade held back
// to one side and sweeps it across when the puck is within reach, so the
// blade meets the puck at a chosen bearing. The puck leaves across the
// blade's path, about a right angle from where it was met, and the faster
// the sweep the harder it goes (measured on the skater as built: a sweep of
// 0.01 of stick yaw a step sends it at about 1200 units/s, 0.02 at 2700,
// 0.03 at 3800, 0.04 at 4400). So a skater can send a puck almost any way
// from almost any approach; only straight on along the approach, or straight
// back, is out of reach.
//
// The brain offers lanes, ways it would like the puck to go, each worth
// something; the striker works out what each costs to skate to, steers for
// the best and sweeps as soon as a sweep begun now would send the puck down
// a lane worth at least as much as the plan still is.

#include <cstdint>

#include "skater/skater_input.h"

class bot_view;

// A way to send the puck.
struct bot_lane {
    float bearing = 0.0f;    // world bearing (0 toward +z, pi/2 toward +x)
    float tolerance = 0.3f;  // radians either side of it that still do
    float speed = 2500.0f;   // the puck speed wanted, units/s
    float value = 0.0f;      // what it is worth, in units of skating saved
};

class bot_striker {
public:
    static constexpr int MAX_LANES = 12;

    // The plan: the lane, the sweep's way (+1 toward the skater's right, -1
    // toward its left) and the bearing from the stick's pivot, relative to
    // the heading, at which the blade should meet the puck.
    bool planned = false;
    int32_t lane = -1;
    float dir = 1.0f;
    float contact_bearing = 0.0f;
    float plan_cost = 0.0f;  // units of skating the plan still needs
    // The sweep under way.
    int32_t swing_steps = 0;  // steps since it began; 0 when none runs
    float swing_yaw = 0.0f;   // the stick yaw asked for now
    float swing_rate = 0.0f;  // stick yaw per step
    bool swing_touched = false;
    // What the sweep under way was expected to do: the bearing the puck
    // should leave on and what that is worth (for tracing).
    float sweep_leaves = 0.0f;
    float sweep_worth = 0.0f;
    const char* doing = "";
    // The stick yaw the bot asked for in its last step (the brain keeps it).
    float last_yaw = 0.0f;
    // Whether a puck too fast to sweep is blocked (easy bots let it go by).
    bool blocks = true;
    // Whether a skater too close to the puck to swing at it steps forward
    // out of the way where backing off would run it into the boards or a
    // net (easy bots back straight off, and stand pinned there a while).
    bool clears = true;
    // A puck left loose a long while: any sweep that sends it anywhere but
    // back toward the own end or net will do, and a plan that does not come
    // off gives way to any touch sooner.
    bool urgent = false;
    // Where the body should be when the blade meets the puck, and the point
    // it steers for on its way there (for tracing).
    float spot_x = 0.0f, spot_z = 0.0f, aim_x = 0.0f, aim_z = 0.0f;

    // One step toward sending the puck, seen at (px, pz) sliding at (vx, vz)
    // (units per physics second), down one of `lanes`. `top_speed` caps the
    // run-up; `pressure` weighs what lining up costs against what a lane is
    // worth (low with no opponent near, 1 and more when one is about to get
    // there). A sweep, once begun, runs on to its end. True while a sweep
    // runs.
    bool play(const bot_view& view, float px, float pz, float vx, float vz, const bot_lane* lanes, int lane_count,
              float top_speed, float pressure, skater_input& out);

    // The stick yaw for a blade held out for the puck to come to it, on its
    // way from `from` (last step's) to `to`: eased round at a soft pass's
    // pace, never swung. Snapped round at the arm's own pace, it struck a
    // puck passing by as hard as a shot.
    static float eased_yaw(float from, float to);

    // Forgets the plan (another skater has the puck, or play stopped); a
    // sweep under way still runs to its end.
    void reset();

    // About how many steps a skater at (x, z) moving (vx, vz), heading
    // `heading`, with top speed `top`, needs to meet a puck at (px, pz)
    // sliding at (pvx, pvz); where they meet comes back in (mx, mz).
    static float meet_steps(const bot_view& view, float x, float z, float vx, float vz, float heading, float top,
                            float px, float pz, float pvx, float pvz, float& mx, float& mz);
    // Where a puck at (px, pz) sliding at (vx, vz) is after `steps`
    // simulation steps, with the ice's glide friction and no boards.
    static void slide(float px, float pz, float vx, float vz, float steps, float& x, float& z);
    // The world bearing a puck sliding at (pvx, pvz) leaves on when the
    // blade, sweeping `sweep_dir` with its middle moving at `blade_speed`
    // (units/s), meets it at `bearing` from the pivot of a skater heading
    // `heading` and moving at (vx, vz).
    static float outcome(float heading, float bearing, float sweep_dir, float blade_speed, float vx, float vz,
                         float pvx, float pvz);
    // What sending the puck along `bearing` is worth, by the lanes.
    static float lane_worth(const bot_lane* lanes, int lane_count, float bearing);
    // How fast the blade's middle moves in a sweep of `rate` (stick yaw per
    // step), in units per second.
    static float sweep_speed(float rate);
    // The angle between the pivot-to-blade line and the heading, from where
    // the view sees the blade.
    static float blade_angle(const bot_view& view);
    // Where the puck is from the stick's pivot, in the skater's frame:
    // toward its right (`side`) and ahead (`fwd`).
    static void puck_from_pivot(const bot_view& view, float& side, float& fwd);

private:
    float sweep_end = 0.0f;
    int32_t blocked_steps = 0;  // steps backing off without getting clear
    int32_t round_steps = 0;    // > 0 while skating out and round
    bool scramble_backing = false;  // the scramble is backing off from a puck too close
    int32_t idle_steps = 0;     // steps near the puck getting no nearer the spot, without a sweep
    float closest_spot = 1e9f;  // the nearest the skater has come to its spot while near the puck
    float closest_x = 0.0f, closest_z = 0.0f;  // and where that spot was

    struct plan {
        float cost = 1e9f;
        float dir = 1.0f;
        float bearing = 0.0f;
        float heading = 0.0f;
        float spot_x = 0.0f, spot_z = 0.0f;
    };

    // Predicts a sweep `sweep_dir` at `rate` begun now: true when the blade
    // meets the puck within reach, with the world bearing it would leave on.
    bool predict_sweep(const bot_view& view, float sweep_dir, float rate, float& leaves) const;
    // The heading at which a skater meeting the puck (sliding at pvx, pvz)
    // at `bearing` with a sweep `sweep_dir` sends it along `target`.
    static float contact_heading(float bearing, float sweep_dir, float target, float rate, float pvx, float pvz);
    // Units of skating it costs to get to (qx, qz) with heading `h`.
    static float approach_cost(const bot_view& view, float speed, float qx, float qz, float h);
    // The cheapest way to meet the puck at (cx, cz) for `target`.
    plan best_plan(const bot_view& view, float cx, float cz, float pvx, float pvz, float target, float rate,
                   bool same_lane) const;
    // The sweep rate that sends the puck off at `puck_speed` with the skater
    // coming onto it as planned.
    float rate_for(const bot_view& view, float puck_speed, float sweep_dir, float bearing) const;
    void sweep_step(const bot_view& view, skater_input& out);
    // Any touch: a sweep through a puck in reach, or else a run that brings
    // it in front of the blade. True when a sweep begins.
    bool scramble(const bot_view& view, const bot_lane* lanes, int lane_count, skater_input& out);
    // A puck too fast to sweep or to catch, that passes where the skater can
    // get to first: stand beside its path, the blade across it. True while
    // the skater does.
    bool block(const bot_view& view, float px, float pz, float vx, float vz, float top_speed, skater_input& out);
    // A puck seen at (px, pz) sliding at (vx, vz) whose path the blade
    // reaches from where the skater is: it stands still with the blade
    // across the path. True when it does.
    static bool stop_fast_puck(const bot_view& view, float px, float pz, float vx, float vz, skater_input& out);
    // Whether a puck at (px, pz) sliding at (vx, vz) is too fast to sweep,
    // and not a shot at the net the skater attacks.
    static bool too_fast(const bot_view& view, float px, float pz, float vx, float vz);
    // Where the blade's middle crosses the line through (qx, qz) along unit
    // (lx, lz) that the puck comes down: the crossing the blade is at
    // already, or one it can swing to before the puck has slid `lead`
    // units, the nearer the blade the better; as an angle off the heading.
    static bool blade_crossing(const bot_view& view, float qx, float qz, float lx, float lz, float lead,
                               float& angle);
    // The blade onto the path of the puck, along (ux, uz) if it is not
    // moving.
    static void blade_across(const bot_view& view, float ux, float uz, skater_input& out);
};
