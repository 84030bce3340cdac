#pragma once
// How well a bot plays. Level 0 keeps the plain steering (always forward,
// turn toward the centre); levels 1 (easy), 2 (normal) and 3 (hard) run the
// bot brain with the values below.

#include <cstdint>

class bot_skill {
public:
    int32_t level = 0;
    int32_t reaction_steps = 0;  // simulation steps between looks at the puck
    int32_t decision_steps = 0;  // simulation steps between choices of what to do
    float speed_share = 1.0f;    // share of the skater's top speed the bot uses
    float aim_error = 0.0f;      // radians, the largest error of a shot's direction
    float poor_choice = 0.0f;    // chance that a choice ignores what the bot sees
    // World units from the goal at which it shoots: the surer its aim, the
    // farther out (a carry seldom gets deep into the zone before a defender
    // meets it).
    float shot_range = 0.0f;

    // The values of a level; levels outside 1..3 give level 0.
    static bot_skill for_level(int level);
};
