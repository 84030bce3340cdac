#include "bench/match_observer.h"

#include <algorithm>
#include <cmath>

#include <ode/ode.h>

#include "common/constants.h"
#include "engine/engine_instance.h"
#include "objects/active_object.h"
#include "objects/net.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "roster/team.h"
#include "skater/bot.h"
#include "skater/bot_view.h"
#include "skater/player.h"

namespace {

// A released puck slower than this is not a shot, and one that would take
// longer than this to reach the goal line is not on net.
constexpr double SHOT_MIN_SPEED = 400.0;    // world units per second
constexpr double SHOT_MAX_TIME = 1.0;       // physics seconds
constexpr double FACEOFF_WINDOW_MS = 5000.0;

}  // namespace

match_observer::team_figures& match_observer::figures_of(const team* t)
{
    for (team_figures& f : teams)
        if (f.who == t) return f;
    teams.push_back(team_figures());
    teams.back().who = t;
    return teams.back();
}

const team* match_observer::team_of_client(engine_instance& engine, int32_t client_id) const
{
    const client* c = client_id > 0 ? engine.get_client_by_id(client_id) : nullptr;
    return c ? c->team : nullptr;
}

void match_observer::observe(engine_instance& engine, double step_ms)
{
    for (const team* t : engine.teams) {
        team_figures& f = figures_of(t);
        auto it = last_score.find(t);
        // Scores only rise by goals; a new game sets them back to 0.
        if (it != last_score.end() && t->score > it->second) {
            f.goals += t->score - it->second;
            // A goal is a shot on net even when it went in off something.
            if (!shot_counted) ++f.shots;
            shot_counted = true;
        }
        last_score[t] = t->score;
    }

    active_object* puck = nullptr;
    for (active_object* o : engine.active_objects)
        if (o && o->type == ACTIVE_OBJECT_TYPE_PUCK && o->_physics_object && o->_physics_object->body) {
            puck = o;
            break;
        }
    if (puck) watch_puck(engine, *puck, step_ms);
    watch_skaters(engine, step_ms);
}

void match_observer::watch_puck(engine_instance& engine, active_object& puck, double step_ms)
{
    if (puck.id != puck_id) {
        // A new puck: a faceoff.
        puck_id = puck.id;
        untouched_ms = 0.0;
        since_faceoff_ms = 0.0;
        was_touching = false;
        was_stick = 0;
        shot_counted = false;
        ++faceoffs;
    }
    since_faceoff_ms += step_ms;

    const team* last_team = team_of_client(engine, puck.toucher_1);
    // A new touch: the puck comes onto a stick, or onto another stick.
    if (puck.stick_touching && (!was_touching || puck.last_stick_id != was_stick)) {
        if (const team* t = team_of_client(engine, puck.last_stick_id)) ++figures_of(t).touches;
        shot_counted = false;
    }
    was_touching = puck.stick_touching;
    was_stick = puck.last_stick_id;

    const bool in_play = engine.game_state == GAME_STATE_NONE;
    if (!in_play) {
        untouched_ms = 0.0;
        return;
    }
    play_ms += step_ms;
    if (last_team) figures_of(last_team).possession_ms += step_ms;

    const dReal* p = dBodyGetPosition(puck._physics_object->body);
    if (puck.stick_touching) {
        untouched_ms = 0.0;
    } else {
        if (untouched_ms <= LONG_UNTOUCHED_MS && untouched_ms + step_ms > LONG_UNTOUCHED_MS) ++long_untouched;
        untouched_ms += step_ms;
        if (untouched_ms > LONG_UNTOUCHED_MS) long_untouched_ms += step_ms;
        if (untouched_ms > longest_untouched_ms) {
            longest_untouched_ms = untouched_ms;
            longest_untouched_x = static_cast<float>(p[0]);
            longest_untouched_z = static_cast<float>(p[2]);
        }
    }

    // A shot on net: off the stick, heading into the mouth of a net that
    // the last toucher's team attacks.
    if (shot_counted || puck.stick_touching || !last_team) return;
    const dReal* v = dBodyGetLinearVel(puck._physics_object->body);
    const double speed = std::hypot(v[0], v[2]);
    if (speed < SHOT_MIN_SPEED) return;
    for (const net* n : engine.nets) {
        if (!n || !n->team || n->team == last_team) continue;
        const bot_view::goal g = bot_view::goal_of(*n);
        const double out = (p[0] - g.x) * g.open_x + (p[2] - g.z) * g.open_z;
        const double closing = -(v[0] * g.open_x + v[2] * g.open_z);
        if (out <= 0.0 || closing <= 0.0) continue;
        const double t = out / closing;
        if (t > SHOT_MAX_TIME) continue;
        const double cx = p[0] + v[0] * t - g.x, cz = p[2] + v[2] * t - g.z;
        const double across = cx * g.open_z - cz * g.open_x;
        if (std::fabs(across) <= g.width * 0.5 + 2.0) {
            ++figures_of(last_team).shots;
            shot_counted = true;
            return;
        }
    }
}

void match_observer::watch_skaters(engine_instance& engine, double step_ms)
{
    const bool just_after_faceoff = since_faceoff_ms < FACEOFF_WINDOW_MS;
    int bots_in_play = 0;
    for (const client* c : engine.clients) {
        if (!c || !c->is_bot || !c->player) continue;
        ++bots_in_play;
        const player* p = c->player;
        skater_memory& m = skaters[c->id];
        if (m.skater != p) {
            // Rebuilt at a restart: it starts upright.
            m.skater = p;
            m.fallen = p->fallen;
            continue;
        }
        if (p->fallen && !m.fallen) {
            ++falls;
            if (just_after_faceoff) ++faceoff_falls;
        }
        m.fallen = p->fallen;
    }
    bot_minutes += bots_in_play * step_ms / 60000.0;

    // A shot taken: a bot's release countdown starts (it only counts down
    // from there).
    for (const bot* b : engine.bots) {
        if (!b || !b->client) continue;
        int32_t& was = shot_steps[b->client->id];
        if (b->brain.shot_steps > was && b->client->team) ++figures_of(b->client->team).taken;
        was = b->brain.shot_steps;
    }
}
