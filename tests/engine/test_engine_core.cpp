// Registries, identifiers, the chat stack and the main-loop cadences, driven
// by a fake millisecond clock.

#include <gtest/gtest.h>

#include <vector>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "engine/game_action.h"
#include "network/network_messages_play.h"
#include "network/network_packet.h"
#include "objects/active_object.h"
#include "objects/environment_object.h"
#include "objects/game_object.h"
#include "objects/net.h"
#include "physics/physics_instance.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "session/network_sessions.h"
#include "session/server_connection.h"
#include "session/server_session.h"
#include "skater/player.h"
#include "tests/support/headless_match.h"

namespace {

// Time moves only when a test assigns this. It is a global because fake_clock takes no argument
// through which a fixture could hand it over.
int32_t fake_now = 0;
int32_t fake_clock() { return fake_now; }

// A server-role match without a window, sound or running loop.
class engine_core : public ::testing::Test {
protected:
    headless_match match;
    game_instance& app = match.app;
    // A reference to the pointer, not a copy: the fixture is constructed before SetUp calls
    // open_engine, and through the reference the tests still see the engine opened later. match
    // must stay declared above the two references bound to its members.
    engine_instance*& engine = match.engine;

    void SetUp() override
    {
        // The clock is zeroed and installed before physics and engine open, so a time read while
        // they open comes from the fake clock and not from the previous test.
        fake_now = 0;
        set_process_clock(fake_clock);
        // gtest allows one stdout capture at a time, so each CaptureStdout must be closed by
        // GetCapturedStdout before the next one starts, here and in the tests.
        testing::internal::CaptureStdout();
        match.open_physics();
        testing::internal::GetCapturedStdout();
        // A step of 8 ms puts the deadlines on whole milliseconds; the times in the tests below
        // are worked out from it.
        match.open_engine()->process_interval = 8.0f;
    }

    void TearDown() override
    {
        // Teardown runs in reverse of SetUp: clients first, then the engine, then physics, and the
        // fake clock last so that everything before it still reads fake time. The loop ends only
        // because unload takes the client out of engine->clients.
        testing::internal::CaptureStdout();
        while (!engine->clients.empty()) engine->clients.back()->unload();
        match.close_engine(false);
        match.close_physics();
        testing::internal::GetCapturedStdout();
        set_process_clock(nullptr);
    }

    // One pass of the simulation part of the loop at time t.
    void step_at(int32_t t)
    {
        fake_now = t;
        // Runs the steps due at t, which depend on the engine's last_process_time. Successive
        // calls in a test therefore build on each other, and the times are given in ascending
        // order.
        engine->loop_processing();
    }
};

// Puts a bare object straight into a registry, past the engine's create functions, so a test can
// pick any id, even one already taken. The registry then holds the only lasting pointer to the
// object, and it has to be released through that.
template <typename T>
T* add_entity(std::vector<T*>& registry, int32_t id)
{
    T* e = new T();
    e->id = id;
    registry.push_back(e);
    return e;
}

}  // namespace

TEST_F(engine_core, client_ids_start_at_1_and_are_not_reused)
{
    client* a = engine->create_client();
    client* b = engine->create_client();
    EXPECT_EQ(a->id, 1);
    EXPECT_EQ(b->id, 2);
    testing::internal::CaptureStdout();
    b->unload();
    testing::internal::GetCapturedStdout();
    // Client 2 is gone, yet the next id is 3: numbers come from a running counter, not from the
    // list of present clients.
    EXPECT_EQ(engine->create_client()->id, 3);
}

TEST_F(engine_core, client_machines_take_participant_and_action_ids_from_the_server)
{
    app.network_type = match_role::client;
    // With the client role the new participant keeps id 0, the value for which lookups return
    // null, until the server's number is known.
    EXPECT_EQ(engine->create_client()->id, 0);
    game_action* action = engine->create_game_action();
    EXPECT_EQ(action->id, 0);
    delete action;

    app.network_type = match_role::server;
    action = engine->create_game_action();
    // The first action made as server gets 1, so the one made in the client role used up no
    // number.
    EXPECT_EQ(action->id, 1);
    delete action;
}

TEST_F(engine_core, lookups_are_per_kind_and_null_for_0_or_unknown)
{
    // The same ids are used on purpose in several registries: 1 exists as a team, a position, a
    // net and more, so a lookup that searched the wrong list would return a different pointer and
    // fail.
    add_entity(engine->teams, 1);
    add_entity(engine->teams, 2);
    add_entity(engine->positions, 1);
    add_entity(engine->statistics, 2);
    add_entity(engine->nets, 1);
    add_entity(engine->active_objects, 1);
    add_entity(engine->environment_objects, 1);
    add_entity(engine->game_objects, 1);
    // A skater unloads itself only through the game it belongs to.
    add_entity(engine->players, 1)->game = &app;
    add_entity(engine->game_actions, 7);
    engine->create_client();

    EXPECT_EQ(engine->get_team_by_id(2), engine->teams[1]);
    EXPECT_EQ(engine->get_team_by_id(0), nullptr);
    EXPECT_EQ(engine->get_team_by_id(3), nullptr);
    EXPECT_EQ(engine->get_position_by_id(1), engine->positions[0]);
    EXPECT_EQ(engine->get_position_by_id(2), nullptr);  // 2 is a statistic, not a position
    EXPECT_EQ(engine->get_statistic_by_id(2), engine->statistics[0]);
    EXPECT_EQ(engine->get_net_by_id(1), engine->nets[0]);
    EXPECT_EQ(engine->get_active_object_by_id(1), engine->active_objects[0]);
    EXPECT_EQ(engine->get_environment_object_by_id(1), engine->environment_objects[0]);
    EXPECT_EQ(engine->get_game_object_by_id(1), engine->game_objects[0]);
    EXPECT_EQ(engine->get_player_by_id(1), engine->players[0]);
    EXPECT_EQ(engine->get_game_action_by_id(7), engine->game_actions[0]);
    EXPECT_EQ(engine->get_client_by_id(1), engine->clients[0]);
    EXPECT_EQ(engine->get_client_by_id(0), nullptr);

    // The first match in creation order wins.
    team* duplicate = add_entity(engine->teams, 1);
    // Both teams carry id 1; the lookup has to stop at the one added first.
    EXPECT_NE(engine->get_team_by_id(1), duplicate);

    testing::internal::CaptureStdout();
    engine->unload_mod();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(engine->teams.empty());
    EXPECT_TRUE(engine->players.empty());
    // Actions still in the registry are deleted by hand, and the list is then cleared so that no
    // dangling pointers are left for teardown.
    for (game_action* a : engine->game_actions) delete a;
    engine->game_actions.clear();
}

TEST_F(engine_core, unload_resources_resets_the_eight_counters_only)
{
    // Every counter gets a value other than 0, so a reset can be told from a counter that was
    // never touched. The client counter is moved by create_client below instead.
    engine->next_team_id = 4;
    engine->next_position_id = 4;
    engine->next_statistic_id = 4;
    engine->next_color_id = 4;
    engine->next_net_id = 4;
    engine->next_active_object_id = 4;
    engine->next_environment_object_id = 4;
    engine->next_player_id = 4;
    engine->next_game_object_id = 4;
    engine->next_game_action_id = 4;
    engine->next_bot_id = 4;
    engine->next_graphics_element_id = 4;
    engine->create_client();

    testing::internal::CaptureStdout();
    engine->unload_resources();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Finished unloading"), std::string::npos);

    for (int32_t counter : {engine->next_team_id, engine->next_position_id, engine->next_statistic_id,
                            engine->next_color_id, engine->next_net_id, engine->next_active_object_id,
                            engine->next_environment_object_id, engine->next_player_id})
        EXPECT_EQ(counter, 0);
    // These five must outlive the unload. The check shows only that they were not zeroed, not that
    // they kept their exact value.
    for (int32_t counter : {engine->next_game_object_id, engine->next_game_action_id, engine->next_bot_id,
                            engine->next_graphics_element_id, engine->next_client_id})
        EXPECT_NE(counter, 0);
    EXPECT_EQ(engine->clients.size(), 1u);  // clients survive a mod unload
}

TEST_F(engine_core, unload_mod_prints_the_groups_in_order)
{
    testing::internal::CaptureStdout();
    engine->unload_mod();
    const std::string out = testing::internal::GetCapturedStdout();
    // The whole output is compared, so order and wording both count. This test adds no objects of
    // its own: a heading is printed whether or not its group has anything to unload.
    EXPECT_EQ(out,
              "Calling Script DeInitialization...\nUnloading players...\nUnloading active objects...\n"
              "Unloading nets...\nUnloading environment objects...\nUnloading teams...\nUnloading colors...\n"
              "Unloading positions...\nUnloading statistics...\nUnloading physics objects...\n"
              "Unloading game objects...\nUnloading graphics...\n");
}

TEST_F(engine_core, chat_stack_keeps_the_newest_50_lines_with_their_times)
{
    for (int i = 0; i < 51; ++i) {
        fake_now = 100 * i;
        engine->add_to_chat_stack(L"line " + std::to_wstring(i));
    }
    EXPECT_EQ(engine->chat_lines[0], L"line 50");
    EXPECT_EQ(engine->chat_times[0], 5000);
    EXPECT_EQ(engine->chat_lines[1], L"line 49");
    EXPECT_EQ(engine->chat_times[1], 4900);
    EXPECT_EQ(engine->chat_lines[49], L"line 1");  // line 0 fell off
    EXPECT_EQ(engine->chat_times[49], 100);
}

TEST_F(engine_core, steps_keep_real_time_and_a_stall_drops_what_is_beyond_eight)
{
    struct case_t {
        int32_t time;
        unsigned int steps_after;
    };
    // last_process_time starts at 0: the first step is due at 8 ms.
    const case_t cases[] = {
        {0, 0}, {7, 0}, {8, 1}, {8, 1}, {15, 1}, {16, 2},
        {39, 4},   // two steps due: both run, the grid stays at 32
        {40, 5},
        {100, 12},  // seven due
        {500, 20},  // 50 due: eight run, the rest is dropped
        {501, 20}, {507, 20}, {508, 21},
    };
    // The rows share one engine, and the count is cumulative. At 39 the last step was at 16, so 23
    // / 8 gives two steps and the grid moves to 32, which is why 40 is due again. After the stall
    // at 500 the grid restarts from 500 itself: 507 brings nothing and 508 brings the next step.
    for (const case_t& c : cases) {
        step_at(c.time);
        EXPECT_EQ(app.physics->step_count, c.steps_after) << "t=" << c.time;
    }
}

// The window part takes the input once per pass; the further steps of a
// catching-up pass are told apart so the input stays as it was taken.
TEST_F(engine_core, a_catching_up_pass_takes_the_input_once)
{
    // Static, so the lambda can reach it without a capture; a lambda without captures can convert
    // to a plain function pointer.
    static std::vector<int> news;
    news.clear();
    app.hooks.tell_match_view = [](match_view*, int n) { news.push_back(n); };
    engine->view = reinterpret_cast<match_view*>(&news);  // only passed back to the hook
    step_at(8);
    EXPECT_EQ(news, std::vector<int>({MATCH_VIEW_STEP}));
    news.clear();
    step_at(32);
    // The last step was at 8, so 32 owes three: one ordinary step, then two marked as repeats.
    // With the one before, that makes four.
    EXPECT_EQ(news, std::vector<int>({MATCH_VIEW_STEP, MATCH_VIEW_REPEAT_STEP, MATCH_VIEW_REPEAT_STEP}));
    EXPECT_EQ(app.physics->step_count, 4u);
    // The view points at a vector, not at a real match_view, so it is taken away before teardown
    // could use it.
    engine->view = nullptr;
    app.hooks.tell_match_view = nullptr;
}

TEST_F(engine_core, the_match_clock_ticks_once_a_second_from_the_late_tick)
{
    engine->game_clock = 20;
    struct case_t {
        int32_t time;
        int32_t clock_after;
    };
    const case_t cases[] = {
        {999, 20}, {1000, 19}, {1999, 19},
        {2500, 18},  // late tick: the next second counts from 2500
        {3400, 18}, {3500, 17},
        {9000, 16},  // a long stall loses the missed seconds
    };
    // At 2500 one second is counted although 1500 ms have passed since the tick at 1000, and the
    // next is due at 3500. At 9000, 5500 ms after the last tick, the clock still drops by only
    // one.
    for (const case_t& c : cases) {
        step_at(c.time);
        EXPECT_EQ(engine->game_clock, c.clock_after) << "t=" << c.time;
    }
}

TEST_F(engine_core, idle_wait_reaches_the_earliest_deadline)
{
    fake_now = 0;
    // Both time stamps are set directly, so only the choice of the nearer deadline is tested: the
    // step at last_process_time + 8 or the clock second at clock_tick_time + 1000.
    engine->clock_tick_time = 0;
    engine->last_process_time = 0;
    EXPECT_EQ(engine->time_until_next_deadline(), 8);
    fake_now = 5;
    EXPECT_EQ(engine->time_until_next_deadline(), 3);
    fake_now = 50;  // overdue
    EXPECT_EQ(engine->time_until_next_deadline(), 0);
    engine->last_process_time = 995;
    fake_now = 996;
    // The step would be due at 1003, 7 ms away, but the clock second is due at 1000, 4 ms away.
    EXPECT_EQ(engine->time_until_next_deadline(), 4);  // the clock second comes first
}

// A server nobody is connected to wakes for a burst of steps (and sends no
// snapshots); with one peer it wakes for every step and every snapshot.
TEST_F(engine_core, an_unwatched_server_wakes_for_bursts_of_steps)
{
    install_network_sessions(app.sessions);
    server_session session(engine);
    engine->server_endpoint = &session;
    engine->tick_rate = 30;
    const struct {
        bool peer;
        int32_t now;
        int32_t wait;
    } cases[] = {
        {false, 0, 8 * UNWATCHED_STEPS_PER_PASS},
        {false, 20, 8 * UNWATCHED_STEPS_PER_PASS - 20},
        {false, 60, 0},  // the burst is due
        {true, 0, 8},
        {true, 5, 3},
    };
    for (const auto& c : cases) {
        if (c.peer) session.connections.push_back(new server_connection());
        fake_now = c.now;
        // Each row starts from the same state, so the wait depends only on the peer and the time.
        engine->clock_tick_time = 0;
        engine->last_process_time = 0;
        engine->update_counter = 0;
        EXPECT_EQ(engine->time_until_next_deadline(), c.wait) << "peer " << c.peer << " at " << c.now;
        // Every step of the burst is still owed: none is dropped.
        if (!c.peer && c.wait == 0) {
            // 60 ms at 8 ms a step is seven whole steps, with 4 ms left over.
            EXPECT_EQ(engine->steps_due(fake_now), 7);
        }
        // The test created the connections and deletes them itself; clearing the list gives the
        // next row a session without peers again.
        for (server_connection* connection : session.connections) delete connection;
        session.connections.clear();
    }
    // session is a local that dies before TearDown runs, so the engine must let go of it here.
    engine->server_endpoint = nullptr;
}

TEST_F(engine_core, quit_deadline_ends_the_loop)
{
    engine->quit_time = 100;
    fake_now = 99;
    // The deadline is inclusive: at 99 the loop goes on, at 100 it reports its end and sets
    // quit_requested.
    EXPECT_TRUE(engine->loop_once());
    fake_now = 100;
    EXPECT_FALSE(engine->loop_once());
    EXPECT_TRUE(engine->quit_requested);
}

// Announcements wait in the outgoing queue for the server session; only a
// server with network clients queues them, and every pass empties it.
TEST_F(engine_core, announcements_are_queued_on_a_server_with_clients_and_dropped_each_pass)
{
    const struct {
        match_role role;
        bool with_remote_client;
        bool queued;
    } cases[] = {
        {match_role::server, true, true},
        {match_role::server, false, false},
        {match_role::local, true, false},
        {match_role::client, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "role " << c.role.value << " remote " << c.with_remote_client);
        app.network_type = c.role;
        // Only the list of remote clients is emptied. Clients made for earlier rows stay in
        // engine->clients until TearDown unloads them.
        engine->remote_clients.clear();
        if (c.with_remote_client) engine->remote_clients.push_back(engine->create_client());
        engine->server_broadcast(announce_new_game_message{});
        ASSERT_EQ(engine->outgoing.messages.size(), c.queued ? 1u : 0u);
        if (c.queued) {
            const outgoing_queue::message& m = engine->outgoing.messages.front();
            // This announcement has no payload, so its bytes are the message type alone. Target 0
            // in both fields means it is not meant for one receiver.
            EXPECT_EQ(m.bytes, std::vector<uint8_t>{NETWORK_MESSAGE_TYPE_ANNOUNCE_NEW_GAME});
            EXPECT_EQ(m.target_client_id, 0);
            EXPECT_EQ(m.target_connection, 0u);
        }
        engine->loop_once();
        // No server session is attached here, and the queue is still empty after the pass:
        // messages do not pile up when nobody collects them.
        EXPECT_TRUE(engine->outgoing.empty());
    }
}

TEST_F(engine_core, a_departed_winner_stays_readable_until_the_match_ends)
{
    client* scorer = engine->create_client();
    scorer->name = "Winner";
    engine->winning_client = scorer;
    engine->last_scorer = scorer;
    testing::internal::CaptureStdout();
    scorer->unload();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(engine->clients.empty());
    EXPECT_EQ(engine->last_scorer, nullptr);
    ASSERT_EQ(engine->departed_clients.size(), 1u);
    // unload moves the client to departed_clients instead of freeing it, which keeps
    // winning_client valid. last_scorer is treated differently and set to null, so code that reads
    // it must expect that.
    EXPECT_EQ(engine->winning_client->name, "Winner");
}
