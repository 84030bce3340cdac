/*
 * Holds a team's names, spawn point, colours and score, and tears the team down with its colours.
 * The setters only store what they are given, except set_score, which also broadcasts the new
 * score through the engine.
 */
#include "roster/team.h"

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "network/network_messages_roster.h"
#include "roster/color.h"

void team::set_name(std::string new_name) { name = wide_std_string(new_name); }
void team::set_abbreviation(std::string new_abbreviation) { abbreviation = wide_std_string(new_abbreviation); }

void team::set_spawn(float _spawn_x, float _spawn_y, float _spawn_z, float _spawn_yaw)
{
    spawn_x = _spawn_x;
    spawn_y = _spawn_y;
    spawn_z = _spawn_z;
    spawn_yaw = _spawn_yaw;
}

// The slots keep bare pointers, and null is allowed because unload skips empty slots.
void team::set_color_stick(color* input_color) { color_stick = input_color; }
void team::set_color_shirt(color* input_color) { color_shirt = input_color; }
void team::set_color_pants(color* input_color) { color_pants = input_color; }
void team::set_color_gloves(color* input_color) { color_gloves = input_color; }
void team::set_color_hat(color* input_color) { color_hat = input_color; }
void team::set_color_net(color* input_color) { color_net = input_color; }

void team::set_score(int new_score)
{
    score = new_score;
    if (game && game->engine) game->engine->server_broadcast(score_update_message{id, score});
}

void team::unload()
{
    if (game && game->engine) {
        engine_instance* engine = game->engine;
        // A colour may sit in several slots (and other teams): release it only
        // while it is still registered, so it is deleted exactly once.
        color* slots[] = {color_gloves, color_hat, color_net, color_pants, color_shirt, color_stick};
        for (color* c : slots) {
            if (!c) continue;
            // The search compares addresses and does not read the colour, which an earlier slot
            // may have deleted. If hat and net share one colour, the first unload takes it out of
            // the registry and the second slot finds nothing.
            auto it = std::find(engine->colors.begin(), engine->colors.end(), c);
            if (it != engine->colors.end()) c->unload();
        }
        remove_from_registry(engine->teams, this);
    }
    delete this;
}
