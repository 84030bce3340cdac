// Plays a bots-only match of a mod without a window, faster than real time,
// and prints how the bots played and what a simulation step cost.
//
//   bot_match [--minutes M] [--level L | --home-level L --away-level L]
//             [--seed N] [--mod NAME] [--trace SECONDS] [--frames FILE]
//             [--goals 1]
//
// --trace prints what each bot was doing every SECONDS; --frames writes every
// 96 ms of the match (skaters, puck, the chasers' plans) to FILE for drawing;
// --goals 1 prints a line per goal: who touched the puck last, doing what,
// and what the beaten goalie was doing ("goal" when at home).
//
// Run it from the runnable tree (where data/ is). The match clock is driven
// by the tool, 8 ms per step as the game's loop paces it, so M minutes are M
// minutes of the match clock, warm-up and pauses included. Every place that
// the mod leaves free (the user's, in single play) gets a bot too, and each
// bot's level is set by its team; the seed feeds the match's random source,
// so the same arguments play the same match.

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <ode/ode.h>
#include <unistd.h>

#include "app/game_instance.h"
#include "bench/match_observer.h"
#include "common/helpers.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "objects/active_object.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/team.h"
#include "scripting/scripting_instance.h"
#include "skater/bot.h"
#include "skater/player.h"
#include "bench/quiet_stdout.h"

namespace {

constexpr int STEP_MS = 8;

int32_t fake_now = 0;
int32_t fake_clock() { return fake_now; }

int solver_notes = 0;
void count_ode_message(int, const char*, va_list) { ++solver_notes; }

struct options {
    double minutes = 15.0;
    int home_level = 2;
    int away_level = 2;
    unsigned long long seed = 1;
    std::string mod = "default";
    double trace_seconds = 0.0;  // > 0: a line on the puck and the chasers this often
    std::string frames;          // a file for a line on every skater and the puck each 96 ms
    bool goals = false;          // a line on every goal: what its scorer did when it last touched the puck
};

bool parse(int argc, char** argv, options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) return false;
        if (a == "--minutes")
            o.minutes = std::atof(v);
        else if (a == "--level")
            o.home_level = o.away_level = std::atoi(v);
        else if (a == "--home-level")
            o.home_level = std::atoi(v);
        else if (a == "--away-level")
            o.away_level = std::atoi(v);
        else if (a == "--seed")
            o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--mod")
            o.mod = v;
        else if (a == "--trace")
            o.trace_seconds = std::atof(v);
        else if (a == "--frames")
            o.frames = v;
        else if (a == "--goals")
            o.goals = std::atoi(v) != 0;
        else
            return false;
        ++i;
    }
    return o.minutes > 0.0 && o.mod.find('/') == std::string::npos && o.mod.find("..") == std::string::npos;
}

// Every free place gets a bot, and every bot the level of its team (the
// first team is home). A new game removes the bots, so this runs each step.
void fill_places(engine_instance& engine, const options& o)
{
    for (std::size_t ti = 0; ti < engine.teams.size(); ++ti) {
        team* t = engine.teams[ti];
        for (position* p : engine.positions) {
            bool held = false;
            for (const bot* b : engine.bots)
                if (b->team == t && b->position == p) held = true;
            if (!held) engine.create_bot("Extra " + std::to_string(p->id), t, p);
        }
    }
    for (bot* b : engine.bots) {
        const int level = !engine.teams.empty() && b->team == engine.teams[0] ? o.home_level : o.away_level;
        if (b->skill != level) b->set_skill(level);
    }
}

// One line: the clock, the puck and every bot that goes for it, its name
// tagged @H (the first, home team) or @A.
void trace(engine_instance& engine, const match_observer& observer, FILE* to)
{
    std::fprintf(to, "%d/%d %3ds u%5.1f", engine.game_state, engine.game_round, engine.game_clock,
                 observer.untouched() / 1000.0);
    for (const active_object* o : engine.active_objects)
        if (o && o->_physics_object && o->_physics_object->body) {
            const dReal* p = dBodyGetPosition(o->_physics_object->body);
            const dReal* v = dBodyGetLinearVel(o->_physics_object->body);
            std::fprintf(to, " puck %4.0f %4.0f v %5.0f %5.0f touch %d", p[0], p[2], v[0], v[2], o->stick_touching);
            break;
        }
    for (const bot* b : engine.bots) {
        const player* s = b->client ? b->client->player : nullptr;
        if (!s || !s->body || !s->body->body) continue;
        const dReal* p = dBodyGetPosition(s->body->body);
        if (b->brain.chasing || s->fallen) {
            const dReal* bp = s->stick && s->stick->body ? dBodyGetPosition(s->stick->body) : p;
            const bool home = !engine.teams.empty() && b->team == engine.teams[0];
            std::fprintf(to, " | %s@%s%s %4.0f %4.0f h%5.2f v%5.0f mv%d tn%d yaw%5.2f %s blade %4.0f %4.0f %3.0f",
                         b->client->name.c_str(), home ? "H" : "A", s->fallen ? "(down)" : "", p[0], p[2], s->heading,
                         s->forward_speed, s->input.move, s->input.turn, s->input.stick_yaw, b->brain.doing, bp[0],
                         bp[2], bp[1]);
        }
    }
    std::fprintf(to, "\n");
}

// One frame for drawing the match from above: the clock, the puck (x z,
// whether a stick is on it, and its height, where a puck flung off the ice
// shows), then every skater: team (H or A), body x z, heading, blade x z,
// fallen, and what its bot was doing.
void frame(engine_instance& engine, const match_observer& observer, FILE* to)
{
    std::fprintf(to, "F %d %d %.1f", engine.game_state, engine.game_clock, observer.untouched() / 1000.0);
    bool puck = false;
    for (const active_object* o : engine.active_objects)
        if (o && o->_physics_object && o->_physics_object->body) {
            const dReal* p = dBodyGetPosition(o->_physics_object->body);
            std::fprintf(to, " P %.0f %.0f %d y%.1f", p[0], p[2], o->stick_touching ? 1 : 0, p[1]);
            puck = true;
            break;
        }
    if (!puck) std::fprintf(to, " P - - 0");
    for (const player* s : engine.players) {
        if (!s || !s->body || !s->body->body) continue;
        const dReal* p = dBodyGetPosition(s->body->body);
        const dReal* bp = s->stick && s->stick->body ? dBodyGetPosition(s->stick->body) : p;
        const bot* b = s->_client ? s->_client->bot : nullptr;
        const bool home = !engine.teams.empty() && s->team == engine.teams[0];
        std::string doing = b && b->brain.doing && *b->brain.doing ? b->brain.doing : "-";
        std::replace(doing.begin(), doing.end(), ' ', '_');
        std::fprintf(to, " | %s %.0f %.0f %.2f %.0f %.0f %d %s", home ? "H" : "A", p[0], p[2], s->heading, bp[0], bp[2],
                     s->fallen ? 1 : 0, doing.c_str());
        if (b && b->brain.chasing)
            std::fprintf(to, " %.0f %.0f %.0f %.0f", b->brain.striker.spot_x, b->brain.striker.spot_z,
                         b->brain.striker.aim_x, b->brain.striker.aim_z);
    }
    std::fprintf(to, "\n");
}

// For --goals: what each bot was doing when its stick last came onto the
// puck, and where; printed for the last toucher whenever a team scores.
struct scorer_log {
    struct touch {
        std::string doing;
        float x = 0.0f, z = 0.0f;
        int team = -1;
    };
    std::map<int32_t, touch> last;
    std::vector<int> scores;

    void step(engine_instance& engine)
    {
        const active_object* puck = nullptr;
        for (const active_object* o : engine.active_objects)
            if (o && o->type == ACTIVE_OBJECT_TYPE_PUCK && o->_physics_object && o->_physics_object->body) puck = o;
        if (puck && puck->stick_touching) {
            const dReal* p = dBodyGetPosition(puck->_physics_object->body);
            for (const bot* b : engine.bots)
                if (b->client && b->client->id == puck->last_stick_id) {
                    touch& t = last[b->client->id];
                    t.doing = b->brain.doing ? b->brain.doing : "";
                    t.x = static_cast<float>(p[0]);
                    t.z = static_cast<float>(p[2]);
                    t.team = !engine.teams.empty() && b->team == engine.teams[0] ? 0 : 1;
                }
        }
        scores.resize(engine.teams.size(), 0);
        for (std::size_t i = 0; i < engine.teams.size(); ++i) {
            if (engine.teams[i]->score > scores[i] && puck) {
                const auto it = last.find(puck->toucher_1);
                // And what the goalie beaten was doing (at home, or out
                // playing the puck).
                const char* keeper = "none";
                for (const bot* b : engine.bots)
                    if (b->team != engine.teams[i] && b->brain.role == BOT_ROLE_GOALIE)
                        keeper = b->brain.doing ? b->brain.doing : "";
                std::fprintf(stderr, "goal by team %zu at %ds: last touch %s by %s at x %.0f z %.0f; goalie beaten: %s\n", i,
                             engine.game_clock, it == last.end() ? "(none)" : it->second.doing.c_str(),
                             it == last.end() ? "?" : it->second.team == static_cast<int>(i) ? "scorer" : "defender",
                             it == last.end() ? 0.0f : it->second.x, it == last.end() ? 0.0f : it->second.z, keeper);
            }
            scores[i] = engine.teams[i]->score;
        }
    }
};

double percentile(std::vector<double> values, double share)
{
    if (values.empty()) return 0.0;
    const std::size_t k = std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()));
    std::nth_element(values.begin(), values.begin() + k, values.end());
    return values[k];
}

}  // namespace

int main(int argc, char** argv)
{
    options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: bot_match [--minutes M] [--level L | --home-level L --away-level L] [--seed N] "
                     "[--mod NAME] [--trace SECONDS] [--frames FILE] [--goals 1]\n");
        return 2;
    }
    const std::string script = "data/mods/" + o.mod + "/mod.as";
    if (!file_exists(script.c_str())) {
        std::fprintf(stderr, "bot_match: %s not found; run from the runnable tree (the build folder)\n",
                     script.c_str());
        return 2;
    }

    game_instance app;
    game = &app;
    app.network_type = match_role::local;  // single play: the mod adds its bots
    app.graphics_enabled = false;
    app.sound_enabled = false;
    fake_now = 100000;
    set_process_clock(fake_clock);

    physics_instance physics;
    scripting_instance scripting;
    engine_instance* engine = new engine_instance();
    match_observer observer;
    scorer_log goal_log;
    FILE* frames = o.frames.empty() ? nullptr : std::fopen(o.frames.c_str(), "w");
    std::vector<double> step_us;
    {
        quiet_stdout quiet;
        physics.game = &app;
        scripting.game = &app;
        app.physics = &physics;
        app.scripting = &scripting;
        physics.initialize();
        scripting.initialize();
        dSetMessageHandler(&count_ode_message);
        engine->game = &app;
        engine->mod = o.mod;
        engine->bot_random.reseed(o.seed);
        app.engine = engine;
        engine->initialize();
        fill_places(*engine, o);

        const long steps = static_cast<long>(o.minutes * 60000.0 / STEP_MS);
        step_us.reserve(static_cast<std::size_t>(steps));
        for (long i = 0; i < steps; ++i) {
            fake_now += STEP_MS;
            const auto start = std::chrono::steady_clock::now();
            engine->loop_processing();
            const auto end = std::chrono::steady_clock::now();
            step_us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            engine->loop_game_actions();
            fill_places(*engine, o);
            observer.observe(*engine, STEP_MS);
            if (o.trace_seconds > 0.0 && i % static_cast<long>(o.trace_seconds * 1000.0 / STEP_MS) == 0)
                trace(*engine, observer, stderr);
            if (frames && i % 12 == 0) frame(*engine, observer, frames);
            if (o.goals) goal_log.step(*engine);
        }
    }

    if (frames) std::fclose(frames);
    int skaters = static_cast<int>(engine->players.size());
    double sum = 0.0;
    for (double v : step_us) sum += v;
    const double mean = step_us.empty() ? 0.0 : sum / static_cast<double>(step_us.size());

    std::printf("bot_match: mod %s, %d skaters, %.1f match minutes, seed %llu\n", o.mod.c_str(), skaters, o.minutes,
                o.seed);
    std::printf("%-10s %5s %5s %5s %5s %7s %10s\n", "team", "level", "goals", "shots", "taken", "touches",
                "possession");
    for (std::size_t i = 0; i < observer.teams.size(); ++i) {
        const match_observer::team_figures& f = observer.teams[i];
        const double share = observer.play_ms > 0.0 ? 100.0 * f.possession_ms / observer.play_ms : 0.0;
        std::printf("%-10s %5d %5d %5d %5d %7d %9.1f%%\n", std_wide_to_narrow(f.who->name).c_str(),
                    i == 0 ? o.home_level : o.away_level, f.goals, f.shots, f.taken, f.touches, share);
    }
    std::printf("longest untouched in play: %.1f s (puck at x %.0f, z %.0f)\n", observer.longest_untouched_ms / 1000.0,
                observer.longest_untouched_x, observer.longest_untouched_z);
    std::printf("untouched over %.0f s: %d times, %.1f s past the mark in all\n",
                match_observer::LONG_UNTOUCHED_MS / 1000.0, observer.long_untouched,
                observer.long_untouched_ms / 1000.0);
    const double per_bot_minute = observer.bot_minutes > 0.0 ? observer.falls / observer.bot_minutes : 0.0;
    std::printf("falls: %d, %.3f per bot per minute; %d of them within 5 s of one of %d faceoffs\n", observer.falls,
                per_bot_minute, observer.faceoff_falls, observer.faceoffs);
    std::printf("step cost with %d skaters: mean %.0f us, p99 %.0f us, max %.0f us over %zu steps\n", skaters, mean,
                percentile(step_us, 0.99), step_us.empty() ? 0.0 : *std::max_element(step_us.begin(), step_us.end()),
                step_us.size());
    std::printf("physics solver notes: %d\n", solver_notes);

    {
        quiet_stdout quiet;
        engine->deinitialize();
        app.engine = nullptr;
        delete engine;
        scripting.deinitialize();
        physics.deinitialize();
        app.physics = nullptr;
        app.scripting = nullptr;
    }
    set_process_clock(nullptr);
    game = nullptr;
    return 0;
}
