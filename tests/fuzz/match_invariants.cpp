/*
 * Walks a running match and reports the first broken rule as text, or an empty string when none is
 * broken. Control enters through require, which calls violations; that gathers the results of
 * three helpers covering bodies, registries and links, and then counts the remote clients. The
 * helpers only read the engine and physics state, so a check leaves the match as it was.
 */
#include "tests/fuzz/match_invariants.h"

#include <ode/ode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/engine_instance.h"
#include "objects/active_object.h"
#include "objects/environment_object.h"
#include "objects/game_object.h"
#include "objects/net.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "skater/bot.h"
#include "skater/player.h"

namespace {

// Rejects NaN and both infinities. The caller passes n because ODE's 3-vectors carry a fourth
// padding element, which must stay out of the test, while a quaternion uses all four.
bool finite(const dReal* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

template <typename T>
std::string registry_fault(const char* name, const std::vector<T*>& registry)
{
    // Ids need to be unique within one registry only, so a team and a client may share one. With
    // ids 1, 2, 1 the third insert returns false and the fault names id 1.
    std::set<int64_t> ids;
    for (const T* e : registry) {
        if (!e) return std::string(name) + " holds a null entry";
        if (!ids.insert(e->id).second) return std::string(name) + " holds id " + std::to_string(e->id) + " twice";
    }
    return {};
}

// Compares addresses and never reads through `item`, so a link can be tested before anything
// follows it.
template <typename T>
bool registered(const std::vector<T*>& registry, const T* item)
{
    return std::find(registry.begin(), registry.end(), item) != registry.end();
}

std::string bodies_fault(const physics_instance* physics)
{
    // No physics instance counts as no fault, and objects without a body are skipped below.
    if (!physics) return {};
    for (const physics_object* o : physics->objects) {
        if (!o || !o->body) continue;
        if (!finite(dBodyGetPosition(o->body), 3)) return "a body position is not finite";
        if (!finite(dBodyGetQuaternion(o->body), 4)) return "a body orientation is not finite";
        if (!finite(dBodyGetLinearVel(o->body), 3)) return "a body velocity is not finite";
        if (!finite(dBodyGetAngularVel(o->body), 3)) return "a body angular velocity is not finite";
    }
    return {};
}

std::string registries_fault(const engine_instance& e)
{
    // The braced list is built in full before the loop starts, so its order decides which fault is
    // reported, not which registries are scanned.
    for (std::string fault : {registry_fault("clients", e.clients), registry_fault("remote clients", e.remote_clients),
                              registry_fault("players", e.players), registry_fault("teams", e.teams),
                              registry_fault("positions", e.positions), registry_fault("statistics", e.statistics),
                              registry_fault("colors", e.colors), registry_fault("nets", e.nets),
                              registry_fault("active objects", e.active_objects),
                              registry_fault("environment objects", e.environment_objects),
                              registry_fault("game objects", e.game_objects), registry_fault("bots", e.bots)})
        if (!fault.empty()) return fault;
    return {};
}

std::string links_fault(const engine_instance& e)
{
    for (const client* c : e.clients) {
        const std::string who = "client " + std::to_string(c->id);
        // The link must close in both directions: client 3 naming skater 7 fails if skater 7 names
        // client 4. Registration is tested first, so the back pointer is read only from a
        // registered skater. A null link passes, here and in the checks below.
        if (c->player && (!registered(e.players, c->player) || c->player->_client != c))
            return who + " names a skater that is not its own registered skater";
        if (c->team && !registered(e.teams, c->team)) return who + " names an unregistered team";
        if (c->position && !registered(e.positions, c->position)) return who + " names an unregistered position";
    }
    for (const client* c : e.remote_clients)
        if (!registered(e.clients, c)) return "a remote client is not a registered client";
    for (const player* p : e.players) {
        const std::string who = "skater " + std::to_string(p->id);
        // Catches what the client loop can't: skater 7 still names client 3, while client 3 and
        // skater 9 name each other.
        if (p->_client && (!registered(e.clients, p->_client) || p->_client->player != p))
            return who + " belongs to a client that does not own it";
        if (p->team && !registered(e.teams, p->team)) return who + " names an unregistered team";
        if (p->position && !registered(e.positions, p->position)) return who + " names an unregistered position";
        if (p->target_object && !registered(e.active_objects, p->target_object))
            return who + " follows an unregistered play object";
    }
    // A skater taken out of the engine's registry must leave its team's list too.
    for (const team* t : e.teams)
        for (const player* p : t->players)
            if (!registered(e.players, p)) return "team " + std::to_string(t->id) + " lists an unregistered skater";
    for (const bot* b : e.bots)
        if (b->client && !registered(e.clients, b->client)) return "a bot's client is not registered";
    if (e.local_client && !registered(e.clients, e.local_client)) return "the own client is not registered";
    if (e.local_player && !registered(e.players, e.local_player)) return "the own skater is not registered";
    if (e.winning_team && !registered(e.teams, e.winning_team)) return "the winning team is not registered";
    // These pointers outlive the goal itself, so removing a client has to clear them as well.
    for (const client* c : {e.last_scorer, e.last_assist_1, e.last_assist_2})
        if (c && !registered(e.clients, c)) return "the last goal names a client that left";
    return {};
}

}  // namespace

std::string match_invariants::violations(const engine_instance& engine, const physics_instance* physics,
                                         std::size_t peer_limit)
{
    for (std::string fault : {bodies_fault(physics), registries_fault(engine), links_fault(engine)})
        if (!fault.empty()) return fault;
    // The limit is inclusive: with 3 peers, 3 remote clients pass and 4 fail.
    if (engine.remote_clients.size() > peer_limit)
        return std::to_string(engine.remote_clients.size()) + " network clients for " + std::to_string(peer_limit) +
               " peers";
    return {};
}

void match_invariants::require(const engine_instance& engine, const physics_instance* physics, std::size_t peer_limit)
{
    const std::string fault = violations(engine, physics, peer_limit);
    if (fault.empty()) return;
    std::fprintf(stderr, "match invariant broken: %s\n", fault.c_str());
    // Ends the process without unwinding, so no destructors run on the broken match.
    std::abort();
}
