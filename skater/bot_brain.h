#pragma once
// What a bot decides each step, from what it sees (bot_view) and how well it
// plays (bot_skill): the result is only the control values a user could set
// (skater_input), so a bot skates under the same physics and rules as a
// person.
//
// Roles come from the faceoff place the mod gives each position: the place
// nearest the own net is the goalie's, places in the own third are
// defenders', the rest forwards'. One skater per team goes for the puck: the
// one that meets it soonest where it slides; a puck no stick has been on for
// a couple of seconds draws the next one in too, and then one more. A chaser
// plays the puck with a sweep of the stick down a lane (a shot, a pass to a
// team mate, a push on toward the slot, a clear up the ice or along the
// boards), the lane worth most for what lining up for it costs (bot_striker),
// and once the puck has lain loose a while any sweep that does not send it
// back; a puck that ends up on its blade held out at the side is carried
// toward the opposing net and shot from range. The others spread to support
// spots, defenders stay between the puck and their net, the goalie holds its
// crease facing the puck, working its way back across when it is off to the
// side of its spot (and steps out for a puck it would meet behind its net,
// when no opponent is near).

#include <cstdint>

#include "common/constants.h"
#include "skater/skater_input.h"
#include "skater/bot_skill.h"
#include "skater/bot_striker.h"

class bot_view;
class seeded_random;

constexpr int32_t BOT_ROLE_FORWARD = 0;
constexpr int32_t BOT_ROLE_DEFENDER = 1;
constexpr int32_t BOT_ROLE_GOALIE = 2;

class bot_brain {
public:
    bot_skill skill;
    bot_striker striker;
    int32_t role = BOT_ROLE_FORWARD;
    float side = 0.0f;         // -1 left, +1 right, 0 centre, seen facing the opposing net
    bool chasing = false;      // this bot is one of its team going for the puck
    int32_t steps = 0;         // steps thought so far
    int32_t loose_steps = 0;   // steps since any stick was last on the puck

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
    int32_t shot_steps = 0;   // > 0 while a shot from the carry is being released
    float shot_share = 0.5f;  // the share of the carrying yaw the shot's sweep ends at
    bool following = false;     // carrying the puck along its push
    int32_t touch_step = -1000; // the step its stick was last seen on the puck (while carrying)
    int32_t stuck_steps = 0;    // steps pushing forward without moving
    int32_t reverse_steps = 0;  // > 0 while backing off to get free
    bool backing_from_boards = false;  // and it got stuck by the boards
    bool recentring = false;    // a goalie working its way back across onto its spot
    int32_t shuffle_way = 0;    // and skating forward (1) or backward (-1) for it
    const char* doing = "";   // what the bot did last step, in a word or two (for tracing)

    // One step: the controls for the skater seen in `view`. `random` is the
    // match's seeded source.
    skater_input think(const bot_view& view, seeded_random& random);

    // The role for a faceoff place at (x, z) between the two goal lines,
    // and the side of the rink it is on.
    static int32_t role_for_place(const bot_view& view, float x, float z, float* side_out);

    // True when the puck at (px, pz) sits in front of the face of the blade
    // held out at the skater's side, where a carry holds it.
    static bool on_blade(const bot_view& view, float px, float pz);

    // The ways the chaser would like to send the puck from (px, pz), at most
    // bot_striker::MAX_LANES of them; `pressure` as bot_striker::play takes
    // it.
    int plan_lanes(const bot_view& view, float px, float pz, float pressure, bot_lane* lanes) const;

private:
    // The team's frame: `along` runs from the own net toward the opposing
    // one (0 midway), `across` to the right of that.
    float frame_ax = 0.0f, frame_az = 1.0f, mid_x = 0.0f, mid_z = 0.0f;

    // The step's controls; think() keeps their stick yaw for the next step.
    skater_input controls_for(const bot_view& view, seeded_random& random);
    void set_frame(const bot_view& view);
    float along(float x, float z) const;
    float across(float x, float z) const;
    void point_at(float a, float c, float& x, float& z) const;

    void look(const bot_view& view, seeded_random& random);
    void decide(const bot_view& view, seeded_random& random);
    // Where the bot believes the puck is now.
    void puck_now(float& x, float& z) const;
    // True when this bot should be the one of its team going for the puck
    // it believes is at (px, pz).
    bool claims_puck(const bot_view& view, float px, float pz) const;
    // True when the goalie should leave its crease for the puck at (px, pz),
    // which it would meet behind its net.
    bool plays_behind_net(const bot_view& view, float px, float pz) const;
    // Steps for a skater at (x, z) to meet that puck, weighed by its role:
    // defenders step up in their own end, forwards leave a puck deep in it
    // to them, and the one already going for it keeps it a little.
    float meet_cost(const bot_view& view, float px, float pz, float x, float z, float vx, float vz, float heading,
                    int32_t who_role, bool was_chasing, bool fallen) const;

    // The chaser: carries a puck on its blade, plays any other with a sweep.
    void attack(const bot_view& view, float px, float pz, skater_input& out);
    // Carries the puck on the blade toward where it should go and shoots in
    // range; false when the skater faces too far off to carry it round.
    bool carry(const bot_view& view, float px, float pz, skater_input& out);
    void strike_play(const bot_view& view, float px, float pz, skater_input& out);
    void support(const bot_view& view, float px, float pz, skater_input& out);
    void defend(const bot_view& view, float px, float pz, skater_input& out);
    void keep_goal(const bot_view& view, float px, float pz, skater_input& out);
    void hold_place(const bot_view& view, skater_input& out);
    // Skates to the spot (sx, sz) and waits there facing the puck, the blade
    // toward it when it comes within reach.
    void take_spot(const bot_view& view, float sx, float sz, float px, float pz, skater_input& out) const;
    // True when a standing opponent is within `distance` of (px, pz).
    bool opponent_near(const bot_view& view, float px, float pz, float distance) const;
    // Skates backward for a moment after pushing forward without moving.
    void back_off_when_stuck(const bot_view& view, skater_input& out);
    // The blade toward a puck within reach (a poke or a block).
    void reach_for(const bot_view& view, float px, float pz, skater_input& out) const;
};
