#include "engine/engine_instance.h"

#include <cstdio>
#include <limits>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "common/process_clock.h"
#include "engine/game_action.h"
#include "engine/pass_times.h"
#include "objects/active_object.h"
#include "objects/environment_object.h"
#include "objects/game_object.h"
#include "objects/net.h"
#include "physics/physics_instance.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "common/script_port.h"
#include "skater/bot.h"
#include "skater/player.h"

namespace {

const char* const RULE = "===============================";

void print_banner(const char* heading)
{
    std::printf("%s\n%s\n%s\n", RULE, heading, RULE);
}

// Unloads entries from the back until the registry is empty; each entity's
// unload removes itself from the registry.
template <typename T>
void unload_all(std::vector<T*>& registry)
{
    while (!registry.empty()) {
        T* last = registry.back();
        if (!last) {
            registry.pop_back();
            continue;
        }
        const std::size_t before = registry.size();
        last->unload();
        // An entity whose id collides with an earlier one would remove the
        // earlier entry; never loop forever on a registry that did not shrink.
        if (registry.size() == before) registry.pop_back();
    }
}

}  // namespace

engine_instance::~engine_instance()
{
    // A match torn down without deinitialize still closes its endpoint.
    if ((server_endpoint || client_endpoint) && game->sessions.close) game->sessions.close(this);
    if (view && game->hooks.close_match_view) game->hooks.close_match_view(view);
    for (client* c : departed_clients) delete c;
}

void engine_instance::open_view()
{
    if (!view && game->network_type.has_window() && game->hooks.open_match_view)
        view = game->hooks.open_match_view(this);
}

void engine_instance::tell_view(int news)
{
    if (view && game->hooks.tell_match_view) game->hooks.tell_match_view(view, news);
}

void engine_instance::rebuild_windows()
{
    tell_view(MATCH_VIEW_GAME_MENU);
}

bool engine_instance::run()
{
    if (!begin()) return false;

    print_banner("Starting Engine Loop...");

    for (;;) {
        const int32_t steps_before = last_process_time;
        const double cpu_before = pass_record ? pass_times::thread_cpu_us() : 0.0;
        if (!loop_once()) break;
        if (pass_record && last_process_time != steps_before)
            pass_record->add(pass_times::thread_cpu_us() - cpu_before);
        // Idle until the next cadence is due. With a network endpoint the
        // wait is inside the network library, so a packet ends it at once.
        const int32_t wait = time_until_next_deadline();
        if (wait > 0 && !(game->sessions.wait && game->sessions.wait(this, wait))) game->wait_for_events(wait);
    }

    if (pass_record) std::printf("%s\n", pass_record->summary().c_str());
    deinitialize();
    return false;
}

bool engine_instance::begin()
{
    if (!initialize()) return false;

    if (game->network_type.is_local()) {
        local_client = create_client();
        local_client->is_local = true;
        local_client->admin = true;
        local_client->name = "Player";
        local_client->handedness = game->handedness;
        tell_view(MATCH_VIEW_BEGIN_LOCAL_PLAY);
    }
    tell_view(MATCH_VIEW_GAME_MENU);
    tell_view(MATCH_VIEW_SELECTION);
    if (!mod_problem.empty()) tell_view(MATCH_VIEW_MOD_PROBLEM);

    reset_clock();
    start_game();
    batch_scenery();
    // The first step is due one interval from now, not for all the time
    // since the process started.
    last_process_time = process_time_ms();
    return true;
}

bool engine_instance::loop_once()
{
    // One pass: simulation (clock, then every 8 ms step that is due, at
    // most MAX_STEPS_PER_PASS), queued game actions, the network by role,
    // then a frame when one is due.
    game->poll_quit_request();
    if (quit_time >= 0 && process_time_ms() >= quit_time) quit_requested = true;
    if (quit_requested) return false;

    loop_processing();
    loop_game_actions();
    // The network session takes in what arrived and delivers what this pass
    // sent; without one nothing is delivered, so the queue never grows.
    if (!game->network_type.is_local() && game->sessions.tick) game->sessions.tick(this);
    outgoing.clear();
    if (scenery_listings != scenery_listings_batched && scenery_listings == scenery_listings_seen) {
        batch_scenery();
        scenery_listings_batched = scenery_listings;
    }
    scenery_listings_seen = scenery_listings;
    if (game->graphics_enabled) loop_graphics();
    return !quit_requested;
}

int32_t engine_instance::time_until_next_deadline() const
{
    const int32_t now = process_time_ms();
    int32_t next = clock_tick_time + 1000;
    const bool unwatched = server_endpoint && game->sessions.unwatched && game->sessions.unwatched(this);
    const int32_t burst = unwatched ? UNWATCHED_STEPS_PER_PASS : 1;
    next = std::min(next, last_process_time + burst * static_cast<int32_t>(process_interval));
    if (view && game->hooks.match_view_frame_due) {
        const int32_t frame = game->hooks.match_view_frame_due(view);  // the largest int without a window
        if (frame < std::numeric_limits<int32_t>::max()) next = std::min(next, now + std::max(0, frame));
    }
    // The server session's clock messages and snapshot.
    // Nobody to send them to while unwatched.
    if (server_endpoint && tick_rate > 0 && !unwatched) next = std::min(next, update_counter + 1000 / tick_rate);
    if (quit_time >= 0) next = std::min(next, quit_time);
    return std::max(0, next - now);
}

bool engine_instance::initialize()
{
    add_to_chat_stack(L"KVRN Build #" + std::to_wstring(game->build - 100000));
    player_name = game->player_name;

    if (game->network_type.is_server()) {
        add_to_chat_stack(L"Server");
        port = game->port;
        server_name = game->server_name;
        server_motd = game->server_motd;
        admin_password = game->server_password;
        // config.ini keeps it within 1..255: the update interval divides by it.
        if (game->tick_rate >= 1 && game->tick_rate <= 255) tick_rate = static_cast<uint8_t>(game->tick_rate);
    } else if (game->network_type.is_client()) {
        add_to_chat_stack(L"Client");
        server_address = game->server_ip;
        port = game->port;
    } else {
        add_to_chat_stack(L"Local / Single Player");
        // The local user is an admin already; the command still answers to
        // the configured password as it would on a server.
        admin_password = game->server_password;
    }

    add_to_chat_stack(L"------------------------");

    open_view();
    tell_view(MATCH_VIEW_INITIALIZE);

    // The mod's first game starts once, at the end of begin(), when the
    // local user exists: starting one here as well would run the mod's
    // start of a game twice (bots made, removed and made again, the
    // new-game notice shown twice).
    load_mod_script();
    process_interval = 8.0f;

    // The server host, or the connection to the configured server.
    if (!game->network_type.is_local() && game->sessions.open) game->sessions.open(this);

    if (game->sound_enabled && game->hooks.load_sound) {
        // Loaded tap, slap, post, boards, glass; the slots themselves are
        // grouped tap, slap, boards, glass, post.
        const struct { const char* kind; int first_slot; } groups[] = {
            {"tap", GAME_SOUND_PUCK_TAP},       {"slap", GAME_SOUND_PUCK_SLAP},
            {"post", GAME_SOUND_PUCK_POST},     {"boards", GAME_SOUND_PUCK_BOARDS},
            {"glass", GAME_SOUND_PUCK_GLASS},
        };
        for (const auto& g : groups)
            for (int i = 0; i < 5; ++i)
                sounds[g.first_slot + i] = game->hooks.load_sound(
                    game, ("puck/puck_" + std::string(g.kind) + "_" + std::to_string(i + 1) + ".ogg").c_str());
    }
    return true;
}

void engine_instance::load_mod()
{
    load_mod_script();
    if (game->network_type.simulates()) start_game();
    batch_scenery();
}

void engine_instance::batch_scenery()
{
    if (game->hooks.batch_scenery) game->hooks.batch_scenery(game);
}

void engine_instance::load_mod_script()
{
    print_banner(("Initializing Engine... (Mod: " + mod + ")").c_str());
    if (game->network_type.simulates()) {
        script_port* scripts = game->scripts;
        if (scripts) scripts->restart();
        std::printf("Loading Script \"%s/mod.as\"...\n", mod.c_str());
        // A mod name that is not a plain folder name finds no script, and the
        // host falls back to the default mod.
        if (scripts) scripts->load_script(mod_script_path(mod).c_str());
        // A match without its mod would be an empty rink with a clock: say
        // what is missing, here and (through the view) on screen.
        mod_problem = scripts && !scripts->load_problem.empty()
                          ? "The mod \"" + mod + "\" could not be loaded: " + scripts->load_problem + "."
                          : std::string();
        if (!mod_problem.empty()) std::printf("%s\n", mod_problem.c_str());
        std::printf("Calling Script Initialization...\n");
        call_script("void _initialize()");
        std::printf("Script Initilization Complete...\n");
    }
}

void engine_instance::unload_mod()
{
    std::printf("Calling Script DeInitialization...\n");
    call_script("void _deinitialize()");

    for (client* c : clients) {
        c->player = nullptr;
        c->team = nullptr;
        c->position = nullptr;
    }
    local_player = nullptr;

    std::printf("Unloading players...\n");
    unload_all(players);
    std::printf("Unloading active objects...\n");
    unload_all(active_objects);
    std::printf("Unloading nets...\n");
    unload_all(nets);
    std::printf("Unloading environment objects...\n");
    unload_all(environment_objects);
    std::printf("Unloading teams...\n");
    unload_all(teams);
    std::printf("Unloading colors...\n");
    unload_all(colors);
    std::printf("Unloading positions...\n");
    unload_all(positions);
    std::printf("Unloading statistics...\n");
    unload_all(statistics);
    std::printf("Unloading physics objects...\n");
    if (game->physics) game->physics->unload_objects();
    std::printf("Unloading game objects...\n");
    unload_all(game_objects);
    std::printf("Unloading graphics...\n");
    if (game->hooks.release_all_visuals) game->hooks.release_all_visuals(game);
}

void engine_instance::unload_resources()
{
    for (sound_source*& slot : sounds) {
        if (slot && game->hooks.unload_sound) game->hooks.unload_sound(game, slot);
        slot = nullptr;
    }
    unload_mod();
    std::printf("Finished unloading\n");
    next_active_object_id = 0;
    next_color_id = 0;
    next_environment_object_id = 0;
    next_net_id = 0;
    next_player_id = 0;
    next_position_id = 0;
    next_team_id = 0;
    next_statistic_id = 0;
}

bool engine_instance::deinitialize()
{
    print_banner("De-Initializing Engine...");
    std::printf("Calling Script DeInitialization...\n");
    call_script("void _deinitialize()");

    // The mod made the bots and may not remove them; a match that ends must,
    // or every match played from the menu leaves its bots behind.
    remove_all_bots();
    for (client* c : clients)
        if (c->player) c->leave_gameplay();

    std::printf("Unloading resources...\n");
    unload_resources();

    unload_all(clients);
    remote_clients.clear();
    for (game_action* a : game_actions) delete a;
    game_actions.clear();

    next_client_id = 0;
    last_process_time = 0;
    process_interval = 0.0f;

    std::printf("Removing GUI...\n");
    tell_view(MATCH_VIEW_DEINITIALIZE);

    if ((server_endpoint || client_endpoint) && game->sessions.close) game->sessions.close(this);
    outgoing.clear();
    return true;
}

void engine_instance::loop_processing()
{
    perform_clock();

    const int steps = steps_due(process_time_ms());
    for (int i = 0; i < steps; ++i) {
        // The window's input is taken once per pass (events arrive once per
        // frame); the later steps of a catching-up pass keep what it set
        // and only move the camera along.
        tell_view(i == 0 ? MATCH_VIEW_STEP : MATCH_VIEW_REPEAT_STEP);
        simulation_step();
    }
}

int engine_instance::steps_due(int32_t now)
{
    const int32_t interval = static_cast<int32_t>(process_interval);
    if (interval <= 0) {
        // Not running yet (no interval): a step on every pass.
        last_process_time = now;
        return 1;
    }
    const int32_t behind = now - last_process_time;
    if (behind < interval) return 0;
    const int32_t due = behind / interval;
    if (due > MAX_STEPS_PER_PASS) {
        // A stall (a slow frame, a mod reload): the missed time beyond a
        // few steps is dropped, so catching up never takes longer than the
        // stall itself and the loop cannot spiral.
        last_process_time = now;
        return MAX_STEPS_PER_PASS;
    }
    // Steps keep their 8 ms grid: a pass that comes late by a few
    // milliseconds does not push every later step back.
    last_process_time += due * interval;
    return due;
}

void engine_instance::simulation_step()
{
    if (game->network_type.simulates()) {
        process_game();
        process_players();
        process_active_objects();
        process_nets();
    }

    if (game->physics) game->physics->process();

    if (game->sound_enabled && game->hooks.sound_step) game->hooks.sound_step(game);

    // By index: a bot's entry builds a skater but never changes the clients.
    for (std::size_t i = 0; i < clients.size(); ++i) {
        client* c = clients[i];
        if (!c) continue;
        if (c->eliminated && c->player) c->leave_gameplay();
        if (c->is_bot) c->perform_bot();
    }
}

void engine_instance::loop_graphics()
{
    if (view && game->hooks.draw_match_view && !game->hooks.draw_match_view(view)) quit_requested = true;
}

void engine_instance::perform_network_tweening()
{
    if (!game->network_type.is_client()) return;
    for (active_object* o : active_objects)
        if (o) o->perform_network_tween();
    for (player* p : players)
        if (p) p->perform_network_tween();
}

smoothing_pace engine_instance::network_smoothing_pace() const
{
    const int32_t frame_rate = game->hooks.frame_rate ? game->hooks.frame_rate(game) : 0;
    return smoothing_pace::of(tick_rate, frame_rate);
}

void engine_instance::process_game() {}

void engine_instance::process_players()
{
    for (std::size_t i = 0; i < players.size(); ++i) {
        player* p = players[i];
        if (!p) continue;
        const int32_t id = p->id;
        p->perform();
        // A script run from the skater's contacts may have taken skaters out
        // of play: carry on after this one, or at its old place when it went.
        if (i < players.size() && players[i] && players[i]->id == id) continue;
        std::size_t found = 0;
        while (found < players.size() && !(players[found] && players[found]->id == id)) ++found;
        if (found < players.size())
            i = found;
        else
            --i;  // unsigned: from 0 this wraps, and the loop's ++i brings it back to 0
    }
}

void engine_instance::process_active_objects()
{
    // By index: a trigger callback may create or remove objects on the way.
    for (std::size_t i = 0; i < active_objects.size(); ++i)
        if (active_objects[i]) active_objects[i]->perform();
}

void engine_instance::process_nets()
{
    for (net* n : nets)
        if (n) n->perform();
}

environment_object* engine_instance::get_environment_object_by_id(int32_t id) { return find_in_registry(environment_objects, id); }
team* engine_instance::get_team_by_id(int32_t id) { return find_in_registry(teams, id); }
position* engine_instance::get_position_by_id(int32_t id) { return find_in_registry(positions, id); }
statistic* engine_instance::get_statistic_by_id(int32_t id) { return find_in_registry(statistics, id); }
net* engine_instance::get_net_by_id(int32_t id) { return find_in_registry(nets, id); }
active_object* engine_instance::get_active_object_by_id(int32_t id) { return find_in_registry(active_objects, id); }
game_object* engine_instance::get_game_object_by_id(int32_t id) { return find_in_registry(game_objects, id); }
player* engine_instance::get_player_by_id(int32_t id) { return find_in_registry(players, id); }
client* engine_instance::get_client_by_id(int32_t id) { return find_in_registry(clients, id); }
game_action* engine_instance::get_game_action_by_id(int32_t id) { return find_in_registry(game_actions, id); }

void engine_instance::clear_active_objects()
{
    unload_all(active_objects);
}

void engine_instance::set_map_size(float x, float y)
{
    map_width = x;
    map_height = y;
}

void engine_instance::add_to_chat_stack(const std::wstring& line)
{
    for (int i = chat_stack_size - 1; i >= 1; --i) {
        chat_lines[i] = chat_lines[i - 1];
        chat_times[i] = chat_times[i - 1];
    }
    chat_lines[0] = line;
    chat_times[0] = process_time_ms();
}

client* engine_instance::create_client()
{
    client* c = new client();
    c->game = game;
    // A client machine takes participant ids from the server.
    if (game->network_type.simulates()) c->id = ++next_client_id;
    c->stats.assign(statistics.size(), 0.0f);
    clients.push_back(c);
    return c;
}

void engine_instance::call_script(const char* declaration)
{
    if (game->network_type.is_client()) return;
    if (game->scripts) game->scripts->run_void_function(declaration);
}
