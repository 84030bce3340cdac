#pragma once
// What a bot decides each step, from what it sees (bot_view) and how well it
// plays (bot_skill): the result is only the control values a user could set
// (skater_input), so a bot skates under the same physics and rules as a
// person.
//
// Roles come from the faceoff place the mod gives each position: the place
// nearest the own net is the goalie's, places in the own third are
// defenders', the rest forwards'. One skater per team goes for the puck (the
// one it costs least to reach where a loose puck slides to); forwards carry
// it toward the opposing net and shoot from range, the others spread to
// support spots, defenders stay between the puck and their net, the goalie
// holds its crease facing the puck. When the chaser has gone a moment
// without reaching the puck, the next in line comes to stand by it on the
// far side, its blade toward it. A loose puck in front of the opposing net
// is poked on at the net rather than carried.

#include <cstdint>

#include "common/constants.h"
#include "skater/skater_input.h"
#include "skater/bot_skill.h"

class bot_view;
class seeded_random;

constexpr int32_t BOT_ROLE_FORWARD = 0;
constexpr int32_t BOT_ROLE_DEFENDER = 1;
constexpr int32_t BOT_ROLE_GOALIE = 2;

class bot_brain {
public:
    bot_skill skill;
    int32_t role = BOT_ROLE_FORWARD;
    float side = 0.0f;         // -1 left, +1 right, 0 centre, seen facing the opposing net
    bool chasing = false;      // this bot is the one of its team going for the puck
    int32_t steps = 0;         // steps thought so far

    // The puck as the bot last looked at it (a look every reaction_steps).
    bool sees_puck = false;
    int32_t seen_puck_id = 0;
    int32_t seen_step = 0;
    float seen_x = 0.0f, seen_z = 0.0f, seen_vx = 0.0f, seen_vz = 0.0f;
    int32_t next_look = 0;

    // The latest choice (every decision_steps).
    int32_t next_decision = 0;
    float aim_offset = 0.0f;  // across the goal mouth, world units (+ to the shooter's right)
    float cost_bias = 0.0f;   // added to its own claim on the puck by a poor choice
    int32_t shot_steps = 0;   // > 0 while a shot is being released
    float shot_share = 0.5f;  // the share of the carrying yaw the shot's sweep ends at
    bool following = false;
    bool approaching = false;   // coming up behind the puck to the carrying spot
    int32_t hunt_steps = 0;     // steps going for the puck since the stick last touched it
    int32_t touch_step = -1000; // the step its stick was last seen on the puck (while going for it)
    int32_t stuck_steps = 0;    // steps pushing forward without moving
    int32_t reverse_steps = 0;  // > 0 while backing off to get free
    bool backing_from_boards = false;  // and it got stuck by the boards
    const char* doing = "";   // what the bot did last step, in a word or two (for tracing)

    // One step: the controls for the skater seen in `view`. `random` is the
    // match's seeded source.
    skater_input think(const bot_view& view, seeded_random& random);

    // The role for a faceoff place at (x, z) between the two goal lines,
    // and the side of the rink it is on.
    static int32_t role_for_place(const bot_view& view, float x, float z, float* side_out);

    // True when the skater seen in `view`, going straight at the puck at
    // (px, pz), comes up the ice or away from its own net, so that a poke
    // does not send the puck back toward its own net.
    bool pokes_up_ice(const bot_view& view, float px, float pz);
    // True when the skater seen in `view` comes at a loose puck at (px, pz)
    // in front of the opposing net, within shot range, from the side away
    // from the net, near enough to poke it on at the net.
    bool pokes_at_net(const bot_view& view, float px, float pz) const;

private:
    // The team's frame: `along` runs from the own net toward the opposing
    // one (0 midway), `across` to the right of that.
    float frame_ax = 0.0f, frame_az = 1.0f, mid_x = 0.0f, mid_z = 0.0f;

    void set_frame(const bot_view& view);
    float along(float x, float z) const;
    float across(float x, float z) const;
    void point_at(float a, float c, float& x, float& z) const;

    void look(const bot_view& view, seeded_random& random);
    void decide(const bot_view& view, seeded_random& random);
    // Where the bot believes the puck is now.
    void puck_now(float& x, float& z) const;
    // True when this bot should be the one of its team going for the puck.
    bool claims_puck(const bot_view& view, float px, float pz) const;
    // True when the team mate going for the puck is a bot that has gone a
    // while without reaching it and this bot is the next in line for it;
    // then (chaser_x, chaser_z) is where that team mate is.
    bool covers_puck(const bot_view& view, float px, float pz, float& chaser_x, float& chaser_z) const;
    float claim_cost(const bot_view& view, float x, float z, int32_t who_role, bool was_chasing, bool fallen,
                     float px, float pz) const;

    void attack(const bot_view& view, float px, float pz, skater_input& out);
    void support(const bot_view& view, float px, float pz, skater_input& out);
    // Stands by the puck across it from the team's chaser, the blade toward
    // it: a puck the chaser knocks on or misses comes to it.
    void cover(const bot_view& view, float chaser_x, float chaser_z, float px, float pz, skater_input& out);
    void defend(const bot_view& view, float px, float pz, skater_input& out);
    void keep_goal(const bot_view& view, float px, float pz, skater_input& out);
    void hold_place(const bot_view& view, skater_input& out);
    // Skates to the spot (sx, sz) and waits there facing the puck, the blade
    // toward it when it comes within reach.
    void take_spot(const bot_view& view, float sx, float sz, float px, float pz, skater_input& out) const;
    // True when the puck at (px, pz) moves with a standing skater beside it
    // (carried, not sliding loose).
    bool carried(const bot_view& view, float px, float pz) const;
    // True when a standing opponent is within `distance` of (px, pz).
    bool opponent_near(const bot_view& view, float px, float pz, float distance) const;
    // Skates backward for a moment after pushing forward without moving.
    void back_off_when_stuck(const bot_view& view, skater_input& out);
    // Straight at the puck, the blade reaching for it: a first touch where
    // the carrying spot is out of reach or taking too long, or (`at_net`)
    // through a loose puck in front of the opposing net, at speed.
    void poke(const bot_view& view, float px, float pz, bool at_net, skater_input& out);
    // The blade toward a puck within reach (a poke or a block).
    void reach_for(const bot_view& view, float px, float pz, skater_input& out) const;
};
