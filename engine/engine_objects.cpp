// Creation of the mod's play objects (active objects, game objects, rink
// containers, nets), goal crediting, and bots. Each creation numbers the
// record, stores what the mod asked for, lets the object build its parts and
// registers it.

#include <cstdio>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "engine/game_action.h"
#include "network/network_messages_roster.h"
#include "engine/engine_instance.h"
#include "objects/active_object.h"
#include "objects/environment_object.h"
#include "objects/game_object.h"
#include "objects/net.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/team.h"
#include "skater/bot.h"

namespace {

// The creators below share one course: a record is allocated with a fresh id and the engine's game
// pointer, its fields are filled, initialize builds its parts from them, and only then does it
// join its registry. Counters are raised before use, so a counter starting at 0 gives out 1 first
// and 0 stays free to mean "none", as trigger_goal and create_bot use it. Touches recorded on a
// puck come back through trigger_goal, which turns them into scores, queued game actions and a new
// match state. Bots are built around an ordinary client record, so they enter and leave play
// through the same operations as other clients.
active_object* new_active_object(engine_instance* engine, int type, float x, float y, float z, float mass)
{
    active_object* o = new active_object();
    o->game = engine->game;
    o->id = ++engine->next_active_object_id;
    o->type = type;
    o->x = x;
    o->y = y;
    o->z = z;
    o->mass = mass;
    return o;
}

// Sets neither mass nor position, because the kinds differ: solid shapes take a mass, triggers a
// position, and lights neither. What a creator does not set keeps the default of the class.
game_object* new_game_object(engine_instance* engine, uint8_t type)
{
    game_object* o = new game_object();
    o->game = engine->game;
    o->id = ++engine->next_game_object_id;
    o->type = type;
    return o;
}

// Builds the object's parts, then lists it: the creators only fill fields.
active_object* add_active_object(engine_instance* engine, active_object* o)
{
    // Must follow the last field assignment, since the parts are built from what the record holds
    // now. The object is not in the registry yet, so a lookup by id during this call does not find
    // it.
    o->initialize();
    engine->active_objects.push_back(o);
    return engine->active_objects.back();
}

// The counterpart of add_active_object for game objects, with the same rule: set every size, mass
// or position before calling it.
game_object* add_game_object(engine_instance* engine, game_object* o)
{
    o->initialize();
    engine->game_objects.push_back(o);
    return engine->game_objects.back();
}

}  // namespace

active_object* engine_instance::create_active_cube(float input_x, float input_y, float input_z, float width,
                                                   float height, float depth, float mass)
{
    active_object* o = new_active_object(this, ACTIVE_OBJECT_TYPE_CUBE, input_x, input_y, input_z, mass);
    o->width = width;
    o->height = height;
    o->depth = depth;
    return add_active_object(this, o);
}

active_object* engine_instance::create_active_sphere(float input_x, float input_y, float input_z, float input_radius,
                                                     float input_mass)
{
    active_object* o = new_active_object(this, ACTIVE_OBJECT_TYPE_SPHERE, input_x, input_y, input_z, input_mass);
    o->radius = input_radius;
    return add_active_object(this, o);
}

active_object* engine_instance::create_active_cylinder(float input_x, float input_y, float input_z, float radius,
                                                       float length, float mass)
{
    active_object* o = new_active_object(this, ACTIVE_OBJECT_TYPE_CYLINDER, input_x, input_y, input_z, mass);
    o->radius = radius;
    o->length = static_cast<int32_t>(length);  // whole units: the wire carries an int
    return add_active_object(this, o);
}

active_object* engine_instance::create_active_puck(float input_x, float input_y, float input_z, float radius,
                                                   float length, float mass)
{
    active_object* o = new_active_object(this, ACTIVE_OBJECT_TYPE_PUCK, input_x, input_y, input_z, mass);
    o->radius = radius;
    // Truncated toward zero as for the cylinder: 2.75 is stored as 2, and a length below 1 becomes
    // 0.
    o->length = static_cast<int32_t>(length);
    return add_active_object(this, o);
}

game_object* engine_instance::create_game_mesh(std::string input_file, float input_width, float input_height,
                                               float input_depth, float input_mass)
{
    game_object* o = new_game_object(this, GAME_OBJECT_TYPE_MESH);
    // The three sizes of a mesh go into the scale fields, not into width, height and depth as they
    // do for a cube.
    o->mesh_file = input_file;
    o->scale_x = input_width;
    o->scale_y = input_height;
    o->scale_z = input_depth;
    o->mass = input_mass;
    return add_game_object(this, o);
}

game_object* engine_instance::create_game_cube(float input_width, float input_height, float input_depth,
                                               float input_mass)
{
    game_object* o = new_game_object(this, GAME_OBJECT_TYPE_CUBE);
    o->width = input_width;
    o->height = input_height;
    o->depth = input_depth;
    o->mass = input_mass;
    return add_game_object(this, o);
}

game_object* engine_instance::create_game_plane(float input_width, float input_height, float input_mass)
{
    game_object* o = new_game_object(this, GAME_OBJECT_TYPE_PLANE);
    o->width = input_width;
    o->height = input_height;
    o->mass = input_mass;
    return add_game_object(this, o);
}

game_object* engine_instance::create_game_sphere(float input_radius, float input_mass)
{
    game_object* o = new_game_object(this, GAME_OBJECT_TYPE_SPHERE);
    o->radius = input_radius;
    o->mass = input_mass;
    return add_game_object(this, o);
}

game_object* engine_instance::create_game_cylinder(float radius, float length, float input_mass)
{
    game_object* o = new_game_object(this, GAME_OBJECT_TYPE_CYLINDER);
    o->radius = radius;
    o->length = length;
    o->mass = input_mass;
    return add_game_object(this, o);
}

game_object* engine_instance::create_game_cube_trigger(float in_x, float in_y, float in_z, float input_width,
                                                       float input_height, float input_depth)
{
    game_object* o = new_game_object(this, GAME_OBJECT_TYPE_CUBE_TRIGGER);
    // A trigger gets its place before initialize runs, unlike the solid shapes above, whose
    // creators take no position. No mass is set either.
    o->position_x = in_x;
    o->position_y = in_y;
    o->position_z = in_z;
    o->width = input_width;
    o->height = input_height;
    o->depth = input_depth;
    return add_game_object(this, o);
}

game_object* engine_instance::create_game_sphere_trigger(float in_x, float in_y, float in_z, float input_radius)
{
    game_object* o = new_game_object(this, GAME_OBJECT_TYPE_SPHERE_TRIGGER);
    o->position_x = in_x;
    o->position_y = in_y;
    o->position_z = in_z;
    o->radius = input_radius;
    return add_game_object(this, o);
}

game_object* engine_instance::create_game_cylinder_trigger(float in_x, float in_y, float in_z, float radius,
                                                           float length)
{
    game_object* o = new_game_object(this, GAME_OBJECT_TYPE_CYLINDER_TRIGGER);
    o->position_x = in_x;
    o->position_y = in_y;
    o->position_z = in_z;
    o->radius = radius;
    o->length = length;
    return add_game_object(this, o);
}

game_object* engine_instance::create_game_light(uint8_t input_type, float input_radius)
{
    game_object* o = new_game_object(this, GAME_OBJECT_TYPE_LIGHT);
    // The kind of light is separate from the object's type, which is GAME_OBJECT_TYPE_LIGHT for
    // all of them.
    o->light_type = input_type;
    o->light_radius = input_radius;
    return add_game_object(this, o);
}

environment_object* engine_instance::create_container(float input_x, float input_y, float input_z, float input_width,
                                                      float input_height, float input_depth, float thickness,
                                                      int child_group, bool visible, bool physical)
{
    // Containers do not go through the helpers at the top, which serve other record types, but
    // keep the same order: the id and every field first, then initialize, then the registry.
    environment_object* o = new environment_object();
    o->game = game;
    o->id = ++next_environment_object_id;
    o->type = ENVIRONMENT_OBJECT_TYPE_BOX_CONTAINER;
    o->visible = visible;
    o->physical = physical;
    o->child_group = child_group;
    o->x = input_x;
    o->y = input_y;
    o->z = input_z;
    o->width = input_width;
    o->height = input_height;
    o->depth = input_depth;
    o->thickness = thickness;
    o->initialize();
    environment_objects.push_back(o);
    return environment_objects.back();
}

environment_object* engine_instance::create_rounded_container(float input_x, float input_y, float input_z,
                                                              float width, float height, float depth,
                                                              float thickness, float corner_size,
                                                              float corner_segments, int child_group, bool visible,
                                                              bool physical)
{
    environment_object* o = new environment_object();
    o->game = game;
    o->id = ++next_environment_object_id;
    o->type = ENVIRONMENT_OBJECT_TYPE_ROUNDED_CONTAINER;
    o->visible = visible;
    o->physical = physical;
    o->child_group = child_group;
    o->x = input_x;
    o->y = input_y;
    o->z = input_z;
    o->width = width;
    o->height = height;
    o->depth = depth;
    o->thickness = thickness;
    // The two corner values are all that this adds to a plain container, and like the rest they
    // must be in place before initialize.
    o->corner_size = corner_size;
    o->corner_segments = corner_segments;
    o->initialize();
    environment_objects.push_back(o);
    return environment_objects.back();
}

net* engine_instance::create_net_square(float input_x, float input_y, float input_z, float width, float height,
                                        float depth, float radius, float yaw)
{
    // No team is assigned here. Until a net has one, trigger_goal sees no defending team: no goal
    // into it can count as an own goal, and one by an unknown toucher scores for every team.
    net* n = new net();
    n->game = game;
    n->id = ++next_net_id;
    n->type = NET_TYPE_SQUARE;
    n->x = input_x;
    n->y = input_y;
    n->z = input_z;
    n->width = width;
    n->height = height;
    n->depth = depth;
    n->radius = radius;
    n->yaw = yaw;
    n->initialize();
    nets.push_back(n);
    return nets.back();
}

// Works from the puck's last three touchers, newest first: it settles who scores, who is credited
// and who assisted, queues the result as a game action, then sets the pause. Because a counted
// goal moves game_state away from GAME_STATE_NONE, further calls return 0 until play resumes, so
// one puck in the net cannot score twice. A null puck changes nothing; a null net means no
// defending team.
int engine_instance::trigger_goal(active_object* puck, net* input_net)
{
    // No goal counts in the warm-up round or outside play.
    if (game_state != GAME_STATE_NONE || game_round == 0) return 0;
    if (!puck) return 0;
    team* net_team = input_net ? input_net->team : nullptr;
    const int32_t net_team_id = net_team ? net_team->id : 0;
    const int32_t t1 = puck->toucher_1;
    std::printf("%d,%d,%d\n", t1, puck->toucher_2, puck->toucher_3);

    // Every team but `except` scores one; with no team to except, all do.
    auto others_score = [this](const team* except) {
        for (team* t : teams)
            if (t != except) t->set_score(t->score + 1);
    };

    client* scorer = get_client_by_id(t1);
    // Starts as the raw id of the last toucher and changes only for an own goal. A toucher without
    // a team therefore still appears in the game action, although the other branch hands out the
    // points.
    int32_t credited_id = t1;
    int32_t assist_1 = 0;
    int32_t assist_2 = 0;
    if (scorer && scorer->team) {
        std::printf("Team ID: %d\n", scorer->team->id);
        std::printf("Net Team ID: %d\n", net_team_id);
        // Example: client 3 of team A puts the puck into A's net after client 7 of team B touched
        // it. B gains one point, and toucher_2 passes the test below, so client 7 is credited
        // instead of 3.
        if (scorer->team == net_team) {
            // Own goal: the other teams score, and the goal is credited to
            // somebody of another team, preferably one who touched the puck.
            others_score(scorer->team);
            auto opposing = [net_team](const client* c) { return c && c->team && c->team != net_team; };
            client* credited = nullptr;
            if (client* c2 = get_client_by_id(puck->toucher_2); opposing(c2))
                credited = c2;
            else if (client* c3 = get_client_by_id(puck->toucher_3); opposing(c3))
                credited = c3;
            else
                for (client* c : clients)
                    if (opposing(c)) credited = c;
            // Cleared only after both were tried for the credit above. With them at 0 the assist
            // check below fails, so an own goal never carries an assist.
            puck->toucher_2 = 0;
            puck->toucher_3 = 0;
            scorer = credited;
            // If no client belongs to another team, the credit is 0 and scorer is null, which
            // skips the assists; the points given above stand.
            credited_id = credited ? credited->id : 0;
        } else {
            scorer->team->set_score(scorer->team->score + 1);
        }
        if (scorer) {
            std::printf("Goal scored by %s\n", scorer->name.c_str());
            const int32_t t2 = puck->toucher_2;
            const int32_t t3 = puck->toucher_3;
            // The second assist is looked at only when the first holds. With touchers 5, 6 and 9,
            // if 6 plays for the other team nobody gets an assist, even when 9 is a teammate of 5.
            if (scorer->team != net_team && t2 > 0) {
                client* a1 = get_client_by_id(t2);
                if (a1 && a1 != scorer && a1->team == scorer->team) {
                    std::printf("Assisted by %s\n", a1->name.c_str());
                    assist_1 = t2;
                    client* a2 = t3 > 0 ? get_client_by_id(t3) : nullptr;
                    if (a2 && a2 != scorer && a2->team == scorer->team) {
                        std::printf("And %s\n", a2->name.c_str());
                        assist_2 = t3;
                    }
                }
            }
        }
    } else {
        // Nobody known (or nobody with a team) touched it last: the goal
        // still counts for everyone but the defending team.
        others_score(net_team);
    }

    // The action carries ids, not pointers, with 0 for a missing scorer or assist. It is queued
    // before any game-over action, so the goal comes first in the list.
    game_action* point = create_game_action();
    point->type = GAME_ACTION_TYPE_TEAM_POINT;
    point->param_0 = credited_id;
    point->param_1 = assist_1;
    point->param_2 = assist_2;
    game_actions.push_back(point);

    game_state = GAME_STATE_TEAM_POINT;
    game_pause_time = team_point_time;

    // Runs after the scores have changed, so the winner includes this goal. In round 4 of 4, a
    // goal that turns 3-3 into 4-3 ends the game and returns 1; one that turns 2-3 into 3-3 yields
    // no winner, and the ordinary team-point pause stays. The comparison is >= so that rounds past
    // the last one are decided the same way.
    if (game_round >= game_rounds) {
        if (team* winner = get_winning_team()) {
            winning_team = winner;
            // Replaces the state and pause set just above: the intermission length applies instead
            // of the shorter team-point pause.
            game_state = GAME_STATE_GAME_OVER;
            game_pause_time = intermission_time;
            game_action* over = create_game_action();
            over->type = GAME_ACTION_TYPE_GAME_OVER;
            over->param_0 = winner->id;
            over->param_1 = credited_id;
            game_actions.push_back(over);
            return 1;
        }
    }
    return 0;
}

// Returns a registered bot whether or not it got its place. The client is created first because
// the announcement and the entry into play both need its id, and it points to the bot before
// entering play; the bot's own client pointer is set only afterwards.
bot* engine_instance::create_bot(std::string bot_name, team* input_team, position* input_position)
{
    bot* b = new bot();
    b->game = game;
    b->id = ++next_bot_id;
    client* c = create_client();
    c->name = bot_name;
    c->is_bot = true;
    c->bot = b;
    b->team = input_team;
    b->position = input_position;
    // The narrowed names are temporaries that live until the end of this statement, so their
    // c_str() pointers may be used here but must not be kept.
    std::printf("Trying to join %s / %s\n", input_team ? std_wide_to_narrow(input_team->name).c_str() : "",
                input_position ? std_wide_to_narrow(input_position->name).c_str() : "");
    // Network clients learn of the bot before its entered-gameplay message.
    server_broadcast(client_connected_message{c->id, c->name});
    // A place someone already holds is not taken twice: the bot waits out of
    // play and asks again every tick.
    const int32_t team_id = input_team ? input_team->id : 0;
    // A missing team or position is passed on as id 0.
    const int32_t position_id = input_position ? input_position->id : 0;
    if (!slot_taken(team_id, position_id)) handle_enter_gameplay(c, team_id, position_id);
    b->client = c;
    bots.push_back(b);
    return bots.back();
}

// Takes the bot out in the reverse order of joining: out of play, then announced as gone, then its
// client and the bot itself unloaded. Null is ignored, and a bot without a client goes straight to
// its own unload.
void engine_instance::remove_bot(bot* input_bot)
{
    if (!input_bot) return;
    if (client* c = input_bot->client) {
        if (c->player) request_leave_team(c);
        // Every network client was told of the bot when it joined, in play
        // or not: each must also hear that it left, or it keeps the bot's
        // record for the rest of the match.
        server_broadcast(client_disconnected_message{c->id});
        // Comes after the broadcast, which still reads the client's id.
        c->unload();
    }
    // Cleared first so that the bot's unload does not reach for a client that has already been
    // unloaded.
    input_bot->client = nullptr;
    input_bot->unload();
}

// Takes the front entry again on each turn instead of iterating, since removing a bot may change
// the registry during the loop.
void engine_instance::remove_all_bots()
{
    while (!bots.empty()) {
        bot* first = bots.front();
        const std::size_t before = bots.size();
        if (first)
            remove_bot(first);
        // Guarantees progress: if the registry did not shrink, the front entry is dropped here.
        // With three entries and a null first one, nothing is removed above, the size is still 3,
        // and this erase leaves two. Only sizes are compared, so the bot is not touched again
        // after its unload.
        if (bots.size() == before) bots.erase(bots.begin());
    }
}
