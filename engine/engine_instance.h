#pragma once
// One match: the registries of everything the mod creates, identifier
// counters, the sound table, the chat stack, the match clock and state, and
// the main loop. What only a window needs (input, cameras, menus, overlays)
// is the match_view, which only the roles with a window have.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/seeded_random.h"
#include "common/smoothing_pace.h"
#include "engine/admin_login_guard.h"
#include "engine/outgoing_queue.h"
#include "skater/skater_input.h"

class game_instance;
class client;
class player;
class team;
class color;
class position;
class statistic;
class net;
class active_object;
class environment_object;
class game_object;
class graphics_element;
class bot;
class game_action;
class sound_source;
class network_packet;
class match_view;
class server_session;
class client_session;
class pass_times;

// Removes the first entry with the same id as `item` (entities are unique by
// id within their kind, so this is the entity itself).
template <typename T>
void remove_from_registry(std::vector<T*>& registry, const T* item)
{
    auto it = std::find_if(registry.begin(), registry.end(),
                           [item](const T* e) { return e && e->id == item->id; });
    if (it != registry.end()) registry.erase(it);
}

// Linear search in creation order; null when no entity has this id.
template <typename T>
T* find_in_registry(const std::vector<T*>& registry, int32_t id)
{
    for (T* e : registry)
        if (e && e->id == id) return e;
    return nullptr;
}

constexpr int ENGINE_SOUND_SLOTS = 255;
constexpr int ENGINE_CHAT_STACK_SIZE = 50;
// Simulation steps one pass of the main loop may run to catch up with the
// clock; a pass that finds more due runs these and drops the rest.
constexpr int MAX_STEPS_PER_PASS = 8;
// A server that nobody is connected to wakes for a burst of this many steps
// instead of for each one: the same steps on the same 8 ms grid, with a
// sixth of the wake-ups. Two steps short of MAX_STEPS_PER_PASS, so a late
// wake-up still finds every step it owes. A connecting peer ends the wait at
// once, so nobody ever waits on a burst.
constexpr int UNWATCHED_STEPS_PER_PASS = 6;

class engine_instance {
public:
    bool fullbright_players = false;
    bool fullbright_nets = false;
    bool shadows_tool = false;
    bool textured_active_object_shadows = false;
    int32_t last_process_time = 0;  // ms: the clock time the last step stands for
    float process_interval = 0.0f;  // ms between simulation steps; 8 once running

    int32_t next_client_id = 0;
    int32_t next_team_id = 0;
    int32_t next_position_id = 0;
    int32_t next_statistic_id = 0;
    int32_t next_environment_object_id = 0;
    int32_t next_game_object_id = 0;
    int32_t next_net_id = 0;
    int32_t next_active_object_id = 0;
    int32_t next_player_id = 0;
    int32_t next_color_id = 0;
    int32_t next_game_action_id = 0;
    int32_t next_bot_id = 0;
    int32_t next_graphics_element_id = 0;

    int32_t chat_stack_size = ENGINE_CHAT_STACK_SIZE;
    std::wstring chat_lines[ENGINE_CHAT_STACK_SIZE];  // index 0 is the newest
    int32_t chat_times[ENGINE_CHAT_STACK_SIZE] = {};  // ms at which each line was added

    std::vector<statistic*> statistics;
    std::vector<client*> clients;
    std::vector<client*> remote_clients;
    // Clients that left the match: no longer in any registry, but kept alive
    // until the engine is destroyed because `winning_client` may name one.
    std::vector<client*> departed_clients;
    std::vector<player*> players;
    std::vector<active_object*> active_objects;
    std::vector<net*> nets;
    std::vector<environment_object*> environment_objects;
    std::vector<team*> teams;
    std::vector<color*> colors;
    std::vector<position*> positions;
    std::vector<game_action*> game_actions;
    std::vector<graphics_element*> graphics_elements;
    std::vector<game_object*> game_objects;
    std::vector<bot*> bots;

    sound_source* sounds[ENGINE_SOUND_SLOTS] = {};
    // The match's own random source: bots draw from it only, so a match
    // started with the same seed plays the same way.
    seeded_random bot_random;
    std::string mod = "default";

    float map_width = 100.0f;  // the play area the mini-map shows, world units
    float map_height = 100.0f;

    bool quit_requested = false;
    game_instance* game = nullptr;

    team* winning_team = nullptr;
    client* winning_client = nullptr;
    player* local_player = nullptr;
    client* local_client = nullptr;
    // The window part (presentation/match_view): made through
    // presentation_hooks by initialize on a role with a window while the
    // graphics layer runs; null on a server. Deleted with the engine.
    match_view* view = nullptr;

    int32_t clock_tick_time = 0;  // ms of the last clock second
    int32_t game_round_time = 20;
    int32_t game_clock = 20;
    int32_t game_round = 0;
    int32_t game_rounds = 4;
    int32_t game_state = 0;
    int32_t game_pause_time = 0;
    int32_t clock_step = -1;
    int32_t clock_min = 0;
    int32_t clock_max = 86400;
    int32_t intermission_time = 15;
    int32_t team_point_time = 7;
    client* last_scorer = nullptr;
    client* last_assist_1 = nullptr;
    client* last_assist_2 = nullptr;

    bool tool_player_collisions = false;
    bool active_object_player_collisions = false;

    std::string server_name = "Server Name";
    std::string server_motd = "Have Fun";
    uint8_t tick_rate = 30;
    int32_t update_counter = 0;
    std::string player_name = "Player";

    // What the match sent this pass (server: announcements; client:
    // requests and input), for the network session to deliver. Emptied
    // every pass of the main loop.
    outgoing_queue outgoing;

    // The network endpoint (session/), made and closed through
    // game->sessions: the server host on the server role, the connection to
    // the server on the client role; null in local play and without sessions.
    server_session* server_endpoint = nullptr;
    client_session* client_endpoint = nullptr;
    std::string server_address = "localhost";
    // What the admin command checks; empty disables the command. Never
    // printed, logged or sent anywhere.
    std::string admin_password;
    admin_login_guard admin_guard;
    int32_t port = 27586;

    // Client role: the local skater's input last sent to the server.
    skater_input last_sent_input;

    // Not part of the match model: a deadline (ms) after which the loop ends by
    // itself, for scripted runs; negative when unset.
    int32_t quit_time = -1;
    // Not part of the match model: when set (--pass-times), run() times
    // every pass that ran a simulation step and prints the summary at the
    // end. Owned by the caller.
    pass_times* pass_record = nullptr;

    engine_instance() = default;
    engine_instance(const engine_instance&) = delete;
    engine_instance& operator=(const engine_instance&) = delete;
    ~engine_instance();

    bool run();
    // Everything run() does before its loop: the engine's set-up and the
    // mod, the local user with the selection window, and the first game.
    // Tests drive a match with begin, loop_once and deinitialize.
    bool begin();
    bool initialize();
    bool deinitialize();
    // Loads the mod (load_mod_script) and starts a game: a reload in a
    // running match.
    void load_mod();
    // The script host rebuilt, the mod compiled and "void _initialize()"
    // run, on the sides that simulate; no game is started.
    void load_mod_script();
    // Set by load_mod_script when the mod could not be loaded: what is
    // missing or broken and where it was looked for; empty otherwise.
    std::string mod_problem;
    // Client role: game objects listed by the server so far, as many as at
    // the end of the last pass, and as many as when the scenery was last
    // batched. Scenery comes in a burst (on joining, after a mod change); it
    // is batched once a whole pass, with the wait before it, brings no more.
    uint32_t scenery_listings = 0;
    uint32_t scenery_listings_seen = 0;
    uint32_t scenery_listings_batched = 0;
    void unload_mod();
    // The mod's fixed scenery is in place: the window part may draw it in
    // few calls (presentation_hooks::batch_scenery).
    void batch_scenery();
    void unload_resources();
    // The match clock, then every simulation step that is due (see
    // steps_due), each with the window's step before it.
    void loop_processing();
    // How many 8 ms steps are due at `now` (0 to MAX_STEPS_PER_PASS), and
    // moves last_process_time on by them. A machine that draws slower than
    // it simulates runs several steps per pass and keeps real time.
    int steps_due(int32_t now);
    // One step of the simulation: skaters, objects and nets where the match
    // is simulated, the physics step, the sound listener, then eliminations
    // and bots.
    void simulation_step();
    void loop_graphics();
    // Client role: every play object, then every skater, moves its visual
    // toward the pose the server last sent. Once before each rendered frame.
    void perform_network_tweening();
    // How far one application of the smoothing goes: from the tick rate and
    // the frame rate of the window (nothing moves without one).
    smoothing_pace network_smoothing_pace() const;
    // One pass of the main loop; returns false once the match should end.
    bool loop_once();
    // Milliseconds until the next cadence is due (0 when something is due now).
    int32_t time_until_next_deadline() const;

    // Makes the window part when the role has a window and the graphics
    // layer runs (initialize does), and tells it MATCH_VIEW_* news.
    void open_view();
    void tell_view(int news);

    void process_game();
    void process_players();
    void process_active_objects();
    void process_nets();

    environment_object* get_environment_object_by_id(int32_t id);
    team* get_team_by_id(int32_t id);
    position* get_position_by_id(int32_t id);
    statistic* get_statistic_by_id(int32_t id);
    net* get_net_by_id(int32_t id);
    active_object* get_active_object_by_id(int32_t id);
    game_object* get_game_object_by_id(int32_t id);
    player* get_player_by_id(int32_t id);
    client* get_client_by_id(int32_t id);
    game_action* get_game_action_by_id(int32_t id);

    void clear_active_objects();
    void set_map_size(float x, float y);
    void add_to_chat_stack(const std::wstring& line);

    // The in-match windows are rebuilt when who holds which place changes
    // (nothing without a window).
    void rebuild_windows();

    // Creation operations: number the entity, set its back pointer and append
    // it to its registry.
    client* create_client();
    // Each component keeps its low 8 bits (256 becomes 0, -1 becomes 255).
    color* create_color(int r, int g, int b, int a);
    team* create_team();
    position* create_position();
    // Gives every client one more statistic value (0) before registering.
    statistic* create_statistic();

    // Play objects and bots. Each numbers the record, stores what the mod
    // asked for, builds its body and visuals and registers it.
    active_object* create_active_cube(float input_x, float input_y, float input_z, float width, float height,
                                      float depth, float mass);
    active_object* create_active_sphere(float input_x, float input_y, float input_z, float input_radius,
                                        float input_mass);
    active_object* create_active_cylinder(float input_x, float input_y, float input_z, float radius, float length,
                                          float mass);
    active_object* create_active_puck(float input_x, float input_y, float input_z, float radius, float length,
                                      float mass);
    game_object* create_game_mesh(std::string input_file, float input_width, float input_height, float input_depth,
                                  float input_mass);
    game_object* create_game_cube(float input_width, float input_height, float input_depth, float input_mass);
    game_object* create_game_plane(float input_width, float input_height, float input_mass);
    game_object* create_game_sphere(float input_radius, float input_mass);
    game_object* create_game_cylinder(float radius, float length, float input_mass);
    game_object* create_game_cube_trigger(float in_x, float in_y, float in_z, float input_width, float input_height,
                                          float input_depth);
    game_object* create_game_sphere_trigger(float in_x, float in_y, float in_z, float input_radius);
    game_object* create_game_cylinder_trigger(float in_x, float in_y, float in_z, float radius, float length);
    game_object* create_game_light(uint8_t input_type, float input_radius);
    environment_object* create_container(float input_x, float input_y, float input_z, float input_width,
                                         float input_height, float input_depth, float thickness, int child_group,
                                         bool visible = true, bool physical = true);
    environment_object* create_rounded_container(float input_x, float input_y, float input_z, float width,
                                                 float height, float depth, float thickness, float corner_size,
                                                 float corner_segments, int child_group, bool visible = true,
                                                 bool physical = true);
    net* create_net_square(float input_x, float input_y, float input_z, float width, float height, float depth,
                           float radius, float yaw);
    // Credits a goal by `puck` into `input_net` (scorer, assists, scores) and
    // switches to the team-point pause, or to game over when a goal in the
    // last round or overtime leaves one team ahead. 1 when the game ended.
    int trigger_goal(active_object* puck, net* input_net);
    bot* create_bot(std::string bot_name, team* input_team, position* input_position);
    void remove_bot(bot* input_bot);
    void remove_all_bots();

    // A new skater with the next player id, registered; the caller sets its
    // client, team, position and handedness before initialising it.
    player* create_player();
    // Entering and leaving play. A request is checked and, on the deciding
    // machine (local and server), handled at once; the result says whether it
    // was carried out here. A taken team/position sends a notice instead.
    bool request_enter_gameplay(client* c, int32_t team_id, int32_t position_id);
    bool request_leave_team(client* c);
    // True when a client in play holds this team and position.
    bool slot_taken(int32_t team_id, int32_t position_id) const;
    void handle_enter_gameplay(client* c, int32_t team_id, int32_t position_id);
    void handle_leave_team(client* c);
    // Chat. A request goes where it is decided: handled here in local play,
    // sent to the server by a client, announced to everyone by the server
    // (as a notice). True when it was carried out on this machine.
    bool request_send_chat(const std::wstring& text);
    // A line from `c` (null: nobody): a "/" line is a command, anything else
    // is shown to everyone under the speaker's name. Nothing on a client.
    void handle_send_chat(client* c, const std::wstring& text);
    // An admin command from `c`, without its "/" (see engine_commands.cpp).
    // Every reply is a notice to everyone starting with the client's name.
    void handle_command(client* c, const std::wstring& text);
    // A notice to every participant.
    void server_send_notice(std::string input_text);
    void server_send_notice(const std::wstring& input_text);
    // A notice for one participant only: a chat line on the server's
    // network client, the chat stack in local play.
    void send_notice_to(client* c, const std::wstring& text);
    // Replaces the running mod by `name` (the same name reloads it) and
    // starts a new game; a script that does not build leaves an empty match,
    // as at start-up. On the server every network client then drops its
    // world (65) and is sent the new one.
    void change_mod(const std::string& name);
    // Server role: queues a message of the wire for every connected peer
    // (see `outgoing`). Does nothing on the other roles or without remote
    // clients.
    template <typename Message>
    void server_broadcast(const Message& message)
    {
        if (broadcasts()) outgoing.push_message(message);
    }
    // Server role: queues a message for the connection of one network
    // client; nothing for a bot, a client without a connection, or on the
    // other roles.
    template <typename Message>
    void server_send_to(const client* target, const Message& message)
    {
        if (const int32_t id = connection_of(target)) outgoing.push_message(message, id);
    }
    // Server role: everything that exists, queued for one network client
    // (as on joining; again after the mod changed). Nothing without a
    // server session.
    void server_send_full_game_contents(client* target);
    // Server role: tells every network client to drop the mod it was sent
    // (before a changed one is listed to it).
    void server_send_clear_mod();
    // Client role: queues a message for the server; nothing on the others.
    template <typename Message>
    void send_to_server(const Message& message)
    {
        if (sends_to_server()) outgoing.push_message(message);
    }

    // Match flow.
    void reset_clock();
    void perform_clock();
    void start_game();
    void start_round();
    void start_play();
    void end_game();
    team* get_winning_team();
    void clear_eliminations();
    game_action* create_game_action();
    void loop_game_actions();

private:
    // Runs a script entry point on the sides that simulate the match.
    void call_script(const char* declaration);
    // Whom the send operations above reach on this role.
    bool broadcasts() const;
    bool sends_to_server() const;
    // The client's id when the server can reach it over its own connection.
    int32_t connection_of(const client* target) const;
};
