// Match flow: the clock, games, rounds, play restarts, the winner rule and the
// game-action queue.

#include <cstdio>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "engine/game_action.h"
#include "network/network_messages_play.h"
#include "physics/physics_instance.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "skater/player.h"

namespace {

// Whether the countdown of a state that only the simulating side ends
// (round over, team point, game over) moves this second. A client shows the
// countdown but waits at 0 for the server's next state: going below 0 would
// leave it on a value the server never sends again (the server only sends
// changed values, and its own countdown stops at 0). A negative value set
// from outside stops the countdown on every role.
bool counts_down(int32_t pause_time, bool simulating)
{
    return simulating ? pause_time >= 0 : pause_time > 0;
}

}  // namespace

void engine_instance::reset_clock()
{
    clock_tick_time = process_time_ms();
    game_clock = game_round_time;
}

void engine_instance::perform_clock()
{
    const int32_t now = process_time_ms();
    if (now - clock_tick_time < 1000) return;
    // The next second counts from now: late ticks are not caught up.
    clock_tick_time = now;

    const bool simulating = game->network_type.simulates();
    switch (game_state) {
    case GAME_STATE_NONE:
        game_clock += clock_step;
        if (simulating && (game_clock <= clock_min || game_clock >= clock_max)) {
            game_state = GAME_STATE_ROUND_OVER;
            game_pause_time = intermission_time;
            call_script("void _end_round()");
            if (game_round >= game_rounds - 1) {
                if (team* winner = get_winning_team()) {
                    winning_team = winner;
                    game_state = GAME_STATE_GAME_OVER;
                    game_pause_time = intermission_time;
                    call_script("void _end_game()");
                    game_action* action = create_game_action();
                    action->type = GAME_ACTION_TYPE_GAME_OVER;
                    action->param_0 = winner->id;
                    if (winning_client) action->param_1 = winning_client->id;
                    game_actions.push_back(action);
                }
            }
        }
        break;
    case GAME_STATE_PAUSE:
        if (game_pause_time >= 0) {
            --game_pause_time;
            if (game_pause_time <= 0) game_state = GAME_STATE_NONE;
        }
        break;
    case GAME_STATE_ROUND_OVER:
        if (counts_down(game_pause_time, simulating)) {
            --game_pause_time;
            if (simulating && game_pause_time <= 0) {
                ++game_round;
                start_round();
                start_play();
                game_state = GAME_STATE_NONE;
            }
        }
        break;
    case GAME_STATE_TEAM_POINT:
        if (counts_down(game_pause_time, simulating)) {
            --game_pause_time;
            if (simulating && game_pause_time <= 0) {
                start_play();
                game_state = GAME_STATE_NONE;
            }
        }
        break;
    case GAME_STATE_GAME_OVER:
        if (counts_down(game_pause_time, simulating)) {
            --game_pause_time;
            if (simulating && game_pause_time <= 0) {
                start_game();
                game_pause_time = 0;
            }
        }
        break;
    case GAME_STATE_COMPLETE_PAUSE:
        if (game_pause_time >= 0) game_pause_time = 0;
        break;
    case GAME_STATE_FACEOFF:
        if (game_pause_time >= 0) {
            --game_pause_time;
            if (game_pause_time <= 0) {
                if (simulating) start_play();
                game_state = GAME_STATE_NONE;
            }
        }
        break;
    default:
        break;
    }
}

void engine_instance::start_game()
{
    remove_all_bots();
    clear_eliminations();
    std::printf("Starting new game...\n");
    game_state = GAME_STATE_NONE;
    game_round = 0;
    reset_clock();
    winning_client = nullptr;
    winning_team = nullptr;
    game_pause_time = 0;

    // Colour-blind palette: the first five teams get fixed, well separated
    // kits (stick, pants, gloves, hat and net in one colour, a light shirt).
    struct kit_t { int c[3]; int s[3]; };
    static const kit_t colorblind_kits[] = {
        {{150, 10, 10}, {150, 210, 210}}, {{0, 0, 190}, {210, 210, 210}},   {{150, 150, 150}, {210, 210, 210}},
        {{255, 255, 51}, {210, 210, 210}}, {{255, 120, 0}, {210, 210, 210}},
    };
    for (std::size_t i = 0; i < teams.size(); ++i) {
        team* t = teams[i];
        t->score = 0;  // directly: no score message for the reset
        if (game->graphics_enabled && game->colorblind == 1 && i <= 4) {
            const kit_t& kit = colorblind_kits[i];
            t->color_stick = create_color(kit.c[0], kit.c[1], kit.c[2], 255);
            t->color_shirt = create_color(kit.s[0], kit.s[1], kit.s[2], 255);
            t->color_pants = create_color(kit.c[0], kit.c[1], kit.c[2], 255);
            t->color_gloves = create_color(kit.c[0], kit.c[1], kit.c[2], 255);
            t->color_hat = create_color(kit.c[0], kit.c[1], kit.c[2], 255);
            t->color_net = create_color(kit.c[0], kit.c[1], kit.c[2], 255);
        }
    }

    for (client* c : clients) {
        c->clear_stats();
        if (c->player) c->leave_gameplay();
        c->team = nullptr;
        c->position = nullptr;
    }
    local_player = nullptr;

    // Clients reset their own match when told; server_broadcast stays silent
    // without remote clients.
    if (game->network_type.is_server()) server_broadcast(announce_new_game_message{});
    call_script("void _start_game()");
    // Every place is free again: the selection window must not show the
    // holders of the last game.
    tell_view(MATCH_VIEW_SELECTION);
    start_round();
    start_play();
}

void engine_instance::start_round()
{
    std::printf("Starting new round...\n");
    reset_clock();
    call_script("void _start_round()");
}

void engine_instance::start_play()
{
    clear_active_objects();
    std::printf("Starting play...\n");

    // Every skater is rebuilt at its spawn point; it keeps its id and what
    // its user is holding, so a restart does not drop held keys.
    for (std::size_t i = 0; i < clients.size(); ++i) {
        client* c = clients[i];
        if (!c || !c->team || !c->position) continue;
        int32_t kept_id = 0;
        skater_input kept;
        if (player* old = c->player) {
            kept_id = old->id;
            kept = old->input;
            // The rebuilt skater's upper body starts straight.
            kept.upper_body_pitch = 0.0f;
            kept.upper_body_yaw = 0.0f;
            c->leave_gameplay();
        }
        c->enter_gameplay();
        if (kept_id > 0 && c->player) {
            c->player->id = kept_id;
            c->player->input = kept;
        }
        if (local_client && c->id == local_client->id) local_player = c->player;
    }

    // Let the world settle before the script places the puck.
    for (int i = 0; i < 30; ++i) {
        process_players();
        if (game->physics) game->physics->process();
    }
    call_script("void _start_play()");
}

void engine_instance::end_game() {}

team* engine_instance::get_winning_team()
{
    team* leader = nullptr;
    int32_t best = 0;
    for (team* t : teams) {
        if (t->score > best) {
            best = t->score;
            leader = t;
        }
    }
    if (!leader) return nullptr;
    for (team* t : teams)
        if (t->id != leader->id && t->score == leader->score) return nullptr;
    return leader;
}

void engine_instance::clear_eliminations()
{
    for (client* c : clients) c->eliminated = false;
}

game_action* engine_instance::create_game_action()
{
    game_action* action = new game_action();
    if (game->network_type.simulates()) action->id = ++next_game_action_id;
    action->game = game;
    return action;
}

void engine_instance::loop_game_actions()
{
    for (game_action* action : game_actions) {
        switch (action->type) {
        case GAME_ACTION_TYPE_STATE_CHANGE:
            game_state = action->value;
            game_pause_time = action->param_0;
            break;
        case GAME_ACTION_TYPE_TEAM_POINT:
            std::printf("TEAM POINT GAME ACTION %d %d %d\n", action->param_0, action->param_1, action->param_2);
            last_scorer = get_client_by_id(action->param_0);
            last_assist_1 = get_client_by_id(action->param_1);
            last_assist_2 = get_client_by_id(action->param_2);
            if (game->network_type.simulates()) {
                // The last statistic with each abbreviation counts, so a mod
                // can replace a column by creating a new one.
                int goals = -1;
                int assists = -1;
                for (std::size_t i = 0; i < statistics.size(); ++i) {
                    if (statistics[i]->abbreviation == L"G") goals = static_cast<int>(i);
                    if (statistics[i]->abbreviation == L"A") assists = static_cast<int>(i);
                }
                if (goals >= 0 && last_scorer) last_scorer->set_stat(goals, last_scorer->get_stat(goals) + 1.0f);
                if (assists >= 0) {
                    if (last_assist_1) last_assist_1->set_stat(assists, last_assist_1->get_stat(assists) + 1.0f);
                    if (last_assist_2) last_assist_2->set_stat(assists, last_assist_2->get_stat(assists) + 1.0f);
                }
            }
            call_script("void _team_point()");
            break;
        case GAME_ACTION_TYPE_GAME_OVER:
            winning_team = get_team_by_id(action->param_0);
            winning_client = action->param_1 ? get_client_by_id(action->param_1) : nullptr;
            break;
        case GAME_ACTION_TYPE_3D_SOUND:
            if (game->sound_enabled && game->hooks.play_sound_at && action->param_0 >= 0 &&
                action->param_0 < ENGINE_SOUND_SLOTS)
                game->hooks.play_sound_at(game, sounds[action->param_0], static_cast<float>(action->param_5),
                                          static_cast<float>(action->param_6), static_cast<float>(action->param_7),
                                          100.0f);
            break;
        default:
            break;
        }
        // Clients apply every action the server processed, known type or not.
        if (game->network_type.is_server()) server_broadcast(action->to_message());
    }
    for (game_action* action : game_actions) delete action;
    game_actions.clear();
}
