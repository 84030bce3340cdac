#pragma once
// Watches a running match step by step and keeps the figures that say
// whether its skaters play: goals, shots on net, shots taken, puck touches,
// possession, the longest time the puck lay untouched in play, and falls.

#include <cstdint>
#include <map>
#include <vector>

class engine_instance;
class active_object;
class team;

class match_observer {
public:
    struct team_figures {
        const team* who = nullptr;
        int goals = 0;
        int shots = 0;    // releases whose path crosses the opposing goal mouth, and goals
        int taken = 0;    // shots the team's bots released on purpose, on net or not
        int touches = 0;  // times a stick of the team came onto the puck
        double possession_ms = 0.0;  // play time with the team's stick last on the puck
    };

    std::vector<team_figures> teams;
    double play_ms = 0.0;           // time in play with a puck on the ice
    double longest_untouched_ms = 0.0;
    float longest_untouched_x = 0.0f, longest_untouched_z = 0.0f;  // where the puck lay then
    // Stretches in play of more than LONG_UNTOUCHED_MS without a touch, and
    // the play time spent in them beyond that mark: one long stretch tells
    // little on its own, how often it happens tells more.
    static constexpr double LONG_UNTOUCHED_MS = 10000.0;
    int long_untouched = 0;
    double long_untouched_ms = 0.0;
    int falls = 0;
    int faceoff_falls = 0;          // falls in the first seconds after a faceoff
    double bot_minutes = 0.0;       // bot skaters in play, summed over time
    int faceoffs = 0;

    // One simulation step of `step_ms` match milliseconds has just run.
    void observe(engine_instance& engine, double step_ms);
    // Play time since a stick last touched the puck (milliseconds).
    double untouched() const { return untouched_ms; }
    // The figures of the team, created on first sight.
    team_figures& figures_of(const team* t);

private:
    struct skater_memory {
        const void* skater = nullptr;
        bool fallen = false;
    };
    std::map<int32_t, skater_memory> skaters;  // by client id
    std::map<int32_t, int32_t> shot_steps;     // each bot's shot countdown last step, by client id
    std::map<const team*, int> last_score;
    int32_t puck_id = 0;
    double untouched_ms = 0.0;
    double since_faceoff_ms = 0.0;
    bool was_touching = false;
    int32_t was_stick = 0;
    bool shot_counted = false;

    const team* team_of_client(engine_instance& engine, int32_t client_id) const;
    void watch_puck(engine_instance& engine, active_object& puck, double step_ms);
    void watch_skaters(engine_instance& engine, double step_ms);
};
