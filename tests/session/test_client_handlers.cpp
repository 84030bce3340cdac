// A client's handlers driven by bytes: the whole world of a server match fed
// into a client-role match, then single messages on a client mid-join, then
// hostile bytes. No transport is involved.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/constants.h"
#include "engine/engine_instance.h"
#include "engine/game_action.h"
#include "objects/active_object.h"
#include "objects/environment_object.h"
#include "objects/game_object.h"
#include "objects/net.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "session/client_handlers.h"
#include "session/server_handlers.h"
#include "skater/player.h"
#include "tests/session/session_bytes.h"
#include "tests/support/headless_match.h"

namespace {

// What a server match with the default mod looked like, and what it sent to
// a second client joining while the first one was in play.
struct server_view {
    // Each inner vector is one whole message, and its first byte is the message id. The tests
    // replay these and split them by that byte.
    std::vector<std::vector<uint8_t>> to_second;  // in order
    std::vector<std::wstring> team_names, position_names, statistic_names;
    std::size_t nets = 0, active_objects = 0, environment_objects = 0, game_objects = 0;
    int32_t first_id = 0, second_id = 0, first_player_id = 0;
    std::vector<float> first_stats;
};

// Builds the server's side once per process and gives every test the same read-only result. It
// plays two joins through server_dispatch, keeps the bytes meant for the second client, and copies
// out the names, counts and ids that a client fed those bytes must end up with.
const server_view& server_world()
{
    static server_view view = [] {
        server_view v;
        // GoogleTest allows one stdout capture at a time, so the capture begun here has to end,
        // below, before a fixture begins its own.
        testing::internal::CaptureStdout();
        headless_match m;
        m.open_server_match("default");
        engine_instance& e = *m.engine;
        session_peer first, second;
        first.connection_id = 1;
        second.connection_id = 2;
        network_packet hello = packet_of(supply_identification_message{100023, "Ann", 1});
        server_dispatch(e, first, hello);
        network_packet enter = packet_of(request_enter_gameplay_message{e.teams[0]->id, e.positions[0]->id});
        server_dispatch(e, first, enter);
        // A value other than zero, set before the second client joins, so the statistics sent
        // during that join carry something a fresh participant would not have anyway.
        first.participant->set_stat(0, 2.0f);
        // Drops what the first client's join and entry into play queued. From here on the queue
        // holds only what the second join causes.
        e.outgoing.clear();
        network_packet hello_again = packet_of(supply_identification_message{100023, "Ben", -1});
        server_dispatch(e, second, hello_again);
        // Target 0 is kept along with the second client's own id, so messages not addressed to one
        // client count as received too. Queue order is preserved.
        for (const outgoing_queue::message& q : e.outgoing.messages)
            if (q.target_client_id == 0 || q.target_client_id == second.participant->id) v.to_second.push_back(q.bytes);
        // Names, counts and ids are copied out as plain values because the match they come from is
        // closed before the view is returned. A pointer kept here would outlive its object.
        for (const team* t : e.teams) v.team_names.push_back(t->name);
        for (const position* p : e.positions) v.position_names.push_back(p->name);
        for (const statistic* s : e.statistics) v.statistic_names.push_back(s->name);
        v.nets = e.nets.size();
        v.active_objects = e.active_objects.size();
        v.environment_objects = e.environment_objects.size();
        v.game_objects = e.game_objects.size();
        v.first_id = first.participant->id;
        v.second_id = second.participant->id;
        v.first_player_id = first.participant->player->id;
        v.first_stats = first.participant->stats;
        m.close();
        testing::internal::GetCapturedStdout();
        return v;
    }();
    return view;
}

// Gives each test a fresh client-role match. A test turns a message into bytes, hands them to
// client_dispatch as if `server` had sent them, and then looks at the engine. Since messages are
// written out and read back in, the readers are exercised together with the handlers.
class client_handlers : public ::testing::Test {
protected:
    headless_match match{match_role::client};
    engine_instance* engine = nullptr;
    // The peer that messages are dispatched as coming from. A test that cares about arrival time
    // sets arrival_ms here before it calls receive.
    session_peer server;

    void SetUp() override
    {
        server_world();  // built first: one match at a time in a process
        // Starts only after server_world() has returned, because on its first call that function
        // runs a capture of its own and two cannot overlap.
        testing::internal::CaptureStdout();
        engine = match.open_client_match();
    }

    void TearDown() override
    {
        // Closing comes before the capture ends, so anything printed while closing is collected as
        // well. A test that takes the output midway must start a new capture, or the next line has
        // none to end.
        match.close();
        console += testing::internal::GetCapturedStdout();
    }

    std::string console;

    template <typename Message>
    client_dispatch_result receive(const Message& message)
    {
        network_packet packet = packet_of(message);
        return client_dispatch(*engine, server, packet);
    }

    // Takes bytes as they are, so a test can feed messages that no message struct would write,
    // such as cut or random ones.
    client_dispatch_result receive_bytes(const std::vector<uint8_t>& bytes)
    {
        network_packet packet = packet_of_bytes(bytes);
        return client_dispatch(*engine, server, packet);
    }

    // A participant known to this client.
    client* participant(int32_t id, const std::string& name)
    {
        // Goes through the join message instead of making a client directly, so the side effects
        // of a join come along: the newest chat line afterwards is the "has joined" one.
        receive(client_connected_message{id, name});
        return engine->get_client_by_id(id);
    }

    // One team and one position, as their listings make them.
    void team_and_position()
    {
        // Team and position both get id 1. Tests that enter play with {3, 17, 1, 1} depend on
        // this: client 3, skater id 17, team 1, position 1.
        team_listing_message t;
        t.id = 1;
        t.properties = {{NETWORK_DATA_TYPE_NAME, std::wstring(L"Kings")}};
        receive(t);
        position_listing_message p;
        p.id = 1;
        p.properties = {{NETWORK_DATA_TYPE_NAME, std::wstring(L"Center")}};
        receive(p);
    }

    active_object* puck(int32_t id)
    {
        active_object_listing_message m;
        m.id = id;
        m.properties = {{NETWORK_DATA_TYPE_TYPE, int32_t{ACTIVE_OBJECT_TYPE_PUCK}},
                        {NETWORK_DATA_TYPE_LENGTH, int32_t{2}},
                        {NETWORK_DATA_TYPE_RADIUS, 3.0f},
                        {NETWORK_DATA_TYPE_MASS, 1.0f},
                        {NETWORK_DATA_TYPE_POSITION, float3{0.0f, 5.0f, 0.0f}}};
        receive(m);
        return engine->get_active_object_by_id(id);
    }

    std::wstring newest_chat_line() const { return engine->chat_lines[0]; }
};

}  // namespace

TEST_F(client_handlers, a_joining_client_mirrors_the_servers_world)
{
    const server_view& world = server_world();
    ASSERT_FALSE(world.to_second.empty());
    // Replayed in the order the server queued them. Order matters, since an announcement of play
    // changes nothing while its client, team or position is still unknown.
    for (const std::vector<uint8_t>& bytes : world.to_second)
        EXPECT_EQ(receive_bytes(bytes), client_dispatch_result::handled) << int(bytes[0]);

    // Comparing whole vectors checks the order of the lists as well as their contents. The objects
    // further down are compared by count only.
    std::vector<std::wstring> teams, positions, statistics;
    for (const team* t : engine->teams) teams.push_back(t->name);
    for (const position* p : engine->positions) positions.push_back(p->name);
    for (const statistic* s : engine->statistics) statistics.push_back(s->name);
    EXPECT_EQ(teams, world.team_names);
    EXPECT_EQ(positions, world.position_names);
    EXPECT_EQ(statistics, world.statistic_names);
    EXPECT_EQ(engine->nets.size(), world.nets);
    EXPECT_EQ(engine->active_objects.size(), world.active_objects);
    EXPECT_EQ(engine->environment_objects.size(), world.environment_objects);
    EXPECT_EQ(engine->game_objects.size(), world.game_objects);
    for (const net* n : engine->nets) EXPECT_NE(n->team, nullptr);
    for (const active_object* o : engine->active_objects) EXPECT_TRUE(o->initialized);

    // Both participants: this one is the local user, the first is in play
    // with the server's skater id and its statistics.
    client* first = engine->get_client_by_id(world.first_id);
    client* own = engine->get_client_by_id(world.second_id);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(engine->clients.size(), 2u);
    EXPECT_EQ(engine->local_client, own);
    EXPECT_TRUE(own->is_local);
    EXPECT_EQ(own->name, "Ben");
    EXPECT_EQ(first->name, "Ann");
    ASSERT_NE(first->player, nullptr);
    EXPECT_EQ(first->player->id, world.first_player_id);
    EXPECT_EQ(engine->get_player_by_id(world.first_player_id), first->player);
    EXPECT_EQ(first->stats, world.first_stats);
    // The second client identified itself but never asked to enter play, so it is the local user
    // without having a skater.
    EXPECT_EQ(own->player, nullptr);
    EXPECT_EQ(engine->local_player, nullptr);
}

// The scenery a joining client is sent is batched for drawing once it stops
// coming: not while pieces still arrive, and once per burst.
TEST_F(client_handlers, scenery_is_batched_once_a_pass_brings_no_more_of_it)
{
    // Static so that the hook below can count without capturing anything. A static keeps its value
    // between runs of the test, hence the reset on the next line.
    static int batches;
    batches = 0;
    match.app.hooks.batch_scenery = [](game_instance*) { ++batches; };
    const std::vector<std::vector<uint8_t>>& world = server_world().to_second;
    std::size_t half = 0;
    // Split the burst at a game object listing past its middle.
    while (half + 1 < world.size() &&
           (half < world.size() / 2 || world[half][0] != game_object_listing_message::message_id))
        ++half;
    // The search also stops at the last message when it finds no listing, so this makes sure that
    // a listing was really found. The second step below needs world[half] to be scenery.
    ASSERT_EQ(world[half][0], game_object_listing_message::message_id);
    // Ranges are half-open, and batches_after is a running total. In the last step the first pass
    // still sees new pieces and holds back, and the second sees none and batches, which takes the
    // total from 1 to 2.
    const struct {
        std::size_t from, to;  // messages taken in before the passes
        int passes;
        int batches_after;
    } steps[] = {
        {0, half, 1, 0},             // pieces came since the last pass
        {half, half + 1, 1, 0},      // and still come
        {0, 0, 1, 1},                // a pass with none: batched
        {0, 0, 3, 1},                // nothing new: not again
        {half + 1, world.size(), 2, 2},  // the rest of the burst, batched once
    };
    for (const auto& s : steps) {
        for (std::size_t i = s.from; i < s.to; ++i) receive_bytes(world[i]);
        for (int p = 0; p < s.passes; ++p) engine->loop_once();
        EXPECT_EQ(batches, s.batches_after) << "after messages up to " << s.to;
    }
}

TEST_F(client_handlers, identification_is_answered_with_build_name_and_handedness)
{
    // The name comes from the engine and the handedness from the application, so both are set
    // before the request arrives; the reply is queued while the request is handled.
    engine->player_name = "Zoe";
    match.app.handedness = 1;
    receive(request_identification_message{});
    ASSERT_EQ(engine->outgoing.messages.size(), 1u);
    EXPECT_EQ(read_queued<supply_identification_message>(engine->outgoing.messages[0], message_direction::client_to_server),
              (supply_identification_message{100023, "Zoe", 1}));
}

TEST_F(client_handlers, participants_join_are_named_and_leave)
{
    // Id 0 and below name nobody; one id is one participant.
    receive(client_connected_message{0, "Nobody"});
    receive(client_connected_message{-4, "Nobody"});
    EXPECT_TRUE(engine->clients.empty());
    client* zed = participant(3, "Zed");
    ASSERT_NE(zed, nullptr);
    EXPECT_EQ(newest_chat_line(), L"Zed has joined.");
    receive(client_connected_message{3, "Zed again"});
    EXPECT_EQ(engine->clients.size(), 1u);

    // Your id: an unknown one changes nothing.
    receive(confirm_identification_message{8});
    EXPECT_EQ(engine->local_client, nullptr);
    receive(confirm_identification_message{3});
    EXPECT_EQ(engine->local_client, zed);
    EXPECT_TRUE(zed->is_local);

    // An id that nobody has removes nobody, so the one participant is still there.
    receive(client_disconnected_message{99});
    EXPECT_EQ(engine->clients.size(), 1u);
    receive(client_disconnected_message{3});
    EXPECT_EQ(newest_chat_line(), L"Zed has left.");
    EXPECT_TRUE(engine->clients.empty());
    // The departing participant was also the local one. Without this reset, local_client would
    // point at a client that is no longer in the match.
    EXPECT_EQ(engine->local_client, nullptr);
}

TEST_F(client_handlers, chat_lines_name_known_speakers_only)
{
    participant(3, "Zed");
    // Only speaker 3 has joined. An unknown positive id, 0 and -1 all show the bare text with no
    // name in front, and the line is shown rather than dropped.
    const struct {
        int32_t speaker;
        uint8_t kind;
        std::wstring shown;
    } cases[] = {
        {3, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NORMAL, L"Zed: hi"},
        {7, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NORMAL, L"hi"},
        {0, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NOTICE, L"hi"},
        {-1, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NORMAL, L"hi"},
    };
    for (const auto& c : cases) {
        receive(chat_to_client_message{c.speaker, c.kind, L"hi"});
        EXPECT_EQ(newest_chat_line(), c.shown) << c.speaker;
    }

    // The server's number is taken from the message, and the client's own is the same 100023 it
    // sends when it identifies itself.
    receive(invalid_version_message{100024});
    EXPECT_EQ(newest_chat_line(),
              L"You can not use this version on this server (Server version: 100024)  (Your version: 100023)");
}

TEST_F(client_handlers, a_game_action_that_arrives_twice_is_queued_once)
{
    game_action_message action;
    // The second copy is recognised as a repeat of the first, and only one entry stays in the
    // queue.
    action.action_id = 12;
    action.type = GAME_ACTION_TYPE_STATE_CHANGE;
    action.value = GAME_STATE_PAUSE;
    action.params[0] = 4;
    receive(action);
    receive(action);
    ASSERT_EQ(engine->game_actions.size(), 1u);
    EXPECT_EQ(engine->game_actions[0]->id, 12);
    EXPECT_EQ(engine->game_actions[0]->param_0, 4);
    // Receiving an action only queues it. Running the queue is what carries the value into
    // game_state and the first parameter, 4, into game_pause_time.
    engine->loop_game_actions();
    EXPECT_EQ(engine->game_state, GAME_STATE_PAUSE);
    EXPECT_EQ(engine->game_pause_time, 4);
}

TEST_F(client_handlers, statistics_set_at_most_the_values_this_client_has)
{
    // Two statistics exist before the participant joins, so it starts with two values. Of the five
    // sent below, only 1 and 2 find a place.
    for (int i = 0; i < 2; ++i) engine->create_statistic();
    client* zed = participant(3, "Zed");
    // More values than statistics here: the extra ones have nowhere to go.
    receive(statistic_update_message{3, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}});
    EXPECT_EQ(zed->stats, (std::vector<float>{1.0f, 2.0f}));
    // Nobody, and client 0, are nobody.
    receive(statistic_update_message{0, {7.0f}});
    receive(statistic_update_message{44, {7.0f}});
    EXPECT_EQ(zed->stats, (std::vector<float>{1.0f, 2.0f}));

    // Count 25 on the wire: the reader keeps 20 and ignores the rest.
    for (int i = 0; i < 20; ++i) engine->create_statistic();
    ASSERT_EQ(zed->stats.size(), 22u);
    // Written field by field so that the count can be chosen freely: message id, client id, count,
    // then the floats. The explicit int32_t matters because each value is written with the width
    // of its type.
    network_packet packet;
    packet << NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE << int32_t{3} << int32_t{25};
    for (int i = 0; i < 25; ++i) packet << static_cast<float>(i + 10);
    ASSERT_EQ(client_dispatch(*engine, server, packet), client_dispatch_result::handled);
    // Values start at 10, so slot 0 goes from 1 to 10 and slot 19 gets 29. Had the reader gone on,
    // slots 20 and 21 would hold 30 and 31 instead of 0.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(zed->get_stat(i), static_cast<float>(i + 10)) << i;
    EXPECT_EQ(zed->get_stat(20), 0.0f);
    EXPECT_EQ(zed->get_stat(21), 0.0f);
}

TEST_F(client_handlers, a_snapshot_naming_unknown_ids_applies_every_other_entry)
{
    team_and_position();
    client* zed = participant(3, "Zed");
    receive(announce_enter_gameplay_message{3, 17, 1, 1});
    ASSERT_NE(zed->player, nullptr);
    EXPECT_EQ(zed->player->id, 17);
    active_object* known = puck(5);
    ASSERT_NE(known, nullptr);

    translation_pack_update_message snapshot;
    snapshot.server_time = -123;  // arbitrary: only the arrival counts
    // The unknown object 99 comes before the known object 5, and the unknown skater before the
    // known one. A handler that stopped at the first unknown id would miss the entries checked
    // below.
    snapshot.objects = {{99, {1, 2, 3}, {0, 0, 0}}, {5, {4.0f, 0.5f, -6.0f}, {0, 90, 0}}};
    skater_pose stranger;
    stranger.player_id = 42;
    skater_pose mine;
    mine.player_id = 17;
    // The three parts get different coordinates (heights 20, 10 and 1), so a part stored in
    // another part's target would show up in the checks.
    mine.upper_body_position = {1, 20, 3};
    mine.body_position = {1, 10, 3};
    mine.stick_position = {8, 1, 3};
    snapshot.skaters = {stranger, mine};
    // Has to be set before the snapshot is received: this arrival time, not the snapshot's
    // server_time, is what ends up in the receive times below.
    server.arrival_ms = 4321;
    EXPECT_EQ(receive(snapshot), client_dispatch_result::handled);

    // A snapshot fills in targets and raises a flag. The checks read those net_ fields and not the
    // object's current position.
    EXPECT_TRUE(known->net_new_data);
    EXPECT_EQ(known->net_receive_time, 4321);
    EXPECT_FLOAT_EQ(known->net_target_position[0], 4.0f);
    EXPECT_FLOAT_EQ(known->net_target_position[2], -6.0f);
    EXPECT_FLOAT_EQ(known->net_target_rotation[1], 90.0f);
    const player* skater = zed->player;
    EXPECT_TRUE(skater->net_new_data);
    EXPECT_EQ(skater->net_body.receive_time, 4321);
    EXPECT_FLOAT_EQ(skater->net_body.target_position[1], 10.0f);
    EXPECT_FLOAT_EQ(skater->net_upper_body.target_position[1], 20.0f);
    EXPECT_FLOAT_EQ(skater->net_stick.target_position[0], 8.0f);
}

TEST_F(client_handlers, entering_and_leaving_play_mirror_the_servers_announcements)
{
    team_and_position();
    client* zed = participant(3, "Zed");
    receive(confirm_identification_message{3});

    // Unknown client, team or position: nothing.
    receive(announce_enter_gameplay_message{8, 17, 1, 1});
    receive(announce_enter_gameplay_message{3, 17, 2, 1});
    receive(announce_enter_gameplay_message{3, 17, 1, -1});
    EXPECT_EQ(zed->player, nullptr);
    EXPECT_TRUE(engine->players.empty());

    receive(announce_enter_gameplay_message{3, 17, 1, 1});
    ASSERT_NE(zed->player, nullptr);
    // Client 3 was confirmed as the local user before entering play, so its new skater becomes
    // local_player as well.
    EXPECT_EQ(engine->local_player, zed->player);
    EXPECT_EQ(zed->player->id, 17);

    // The server sends the own skater's target; an unknown object clears it.
    active_object* p = puck(5);
    receive(focus_active_object_message{5});
    EXPECT_EQ(zed->player->target_object, p);
    receive(focus_active_object_message{6});
    EXPECT_EQ(zed->player->target_object, nullptr);

    // Client 9 does not exist, so the skater of client 3 must stay.
    receive(announce_leave_gameplay_message{9});
    EXPECT_NE(zed->player, nullptr);
    receive(announce_leave_gameplay_message{3});
    EXPECT_EQ(zed->player, nullptr);
    EXPECT_EQ(zed->team, nullptr);
    EXPECT_TRUE(engine->players.empty());
}

TEST_F(client_handlers, records_by_id_score_remove_and_a_new_game)
{
    team_and_position();
    receive(score_update_message{1, 4});
    // Team 2 was never listed. Its score is ignored and no team is made for it, as the team count
    // of 1 further down confirms.
    receive(score_update_message{2, 9});
    EXPECT_EQ(engine->get_team_by_id(1)->score, 4);

    active_object* p = puck(5);
    ASSERT_NE(p, nullptr);
    // Listed again while it exists: moved, not made twice.
    active_object_listing_message moved;
    moved.id = 5;
    // Only the position is listed this time. The existing puck moves from x 0 to x 7, and p
    // remains valid because no second object replaces it.
    moved.properties = {{NETWORK_DATA_TYPE_POSITION, float3{7.0f, 1.0f, 2.0f}}};
    receive(moved);
    EXPECT_EQ(engine->active_objects.size(), 1u);
    EXPECT_FLOAT_EQ(p->x, 7.0f);

    receive(active_object_remove_message{6});
    EXPECT_EQ(engine->active_objects.size(), 1u);
    receive(active_object_remove_message{5});
    EXPECT_TRUE(engine->active_objects.empty());

    // Listings naming id 0 or below make nothing.
    team_listing_message nobody;
    nobody.id = 0;
    receive(nobody);
    active_object_listing_message no_object;
    no_object.id = -2;
    receive(no_object);
    EXPECT_EQ(engine->teams.size(), 1u);
    EXPECT_TRUE(engine->active_objects.empty());

    client* zed = participant(3, "Zed");
    receive(announce_enter_gameplay_message{3, 17, 1, 1});
    ASSERT_NE(zed->player, nullptr);
    // A new game takes the skaters out of play and sets the score back, here from 4 to 0, while
    // the participants and teams stay.
    receive(announce_new_game_message{});
    EXPECT_EQ(zed->player, nullptr);
    EXPECT_EQ(engine->get_team_by_id(1)->score, 0);
}

TEST_F(client_handlers, file_and_mod_names_from_the_server_stay_inside_the_data_folders)
{
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {"rink/board.b3d", true}, {"../../../etc/passwd", false}, {"/etc/passwd", false},
        {"mesh\\evil.b3d", false}, {"c:evil.b3d", false},
    };
    // Counted up before use, so the objects get ids 1 to 5. An id of 0 would make no object at
    // all.
    int32_t id = 0;
    for (const auto& c : cases) {
        game_object_listing_message m;
        m.id = ++id;
        m.properties = {{NETWORK_DATA_TYPE_TYPE, uint8_t{GAME_OBJECT_TYPE_CUBE}},
                        {NETWORK_DATA_TYPE_MESH, c.name},
                        {NETWORK_DATA_TYPE_TEXTURE, c.name}};
        // Ends the running capture and starts another, so that `said` holds only what this one
        // message printed. A capture must be running again afterwards, because TearDown ends one.
        const std::string before = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        receive(m);
        const std::string said = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        console += before;
        // The object is made whether or not its names are accepted. A refused name costs it only
        // the mesh and texture.
        const game_object* o = engine->get_game_object_by_id(id);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->mesh_file, c.kept ? c.name : "") << c.name;
        EXPECT_EQ(o->texture, c.kept ? c.name : "") << c.name;
        // Compares both directions at once: a refused name must be reported, and an accepted one
        // must not be.
        EXPECT_EQ(said.find("Refusing a mesh name") != std::string::npos, !c.kept) << said;
        EXPECT_EQ(said.find("Refusing a texture name") != std::string::npos, !c.kept) << said;
    }

    // The cases build on each other. "../mods" leaves the mod at "default", "arcade" is taken, and
    // "a/b" then leaves it at "arcade", so reordering them changes the expected values.
    for (const auto& c : {std::pair<std::string, std::string>{"../mods", "default"}, {"arcade", "arcade"},
                          {"a/b", "arcade"}}) {
        receive(server_mod_message{c.first});
        EXPECT_EQ(engine->mod, c.second) << c.first;
    }
}

TEST_F(client_handlers, a_container_with_absurdly_many_corner_pieces_is_refused_them)
{
    environment_object_listing_message m;
    m.id = 1;
    m.properties = {{NETWORK_DATA_TYPE_TYPE, int32_t{ENVIRONMENT_OBJECT_TYPE_ROUNDED_CONTAINER}},
                    {NETWORK_DATA_TYPE_POSITION, float3{0, 5, 0}},
                    {NETWORK_DATA_TYPE_SCALE_3D, float3{200, 10, 400}},
                    {NETWORK_DATA_TYPE_THICKNESS, 2.0f},
                    {NETWORK_DATA_TYPE_CORNER_SIZE, 30.0f},
                    {NETWORK_DATA_TYPE_CORNER_SEGMENTS, 1.0e9f}};
    receive(m);
    const environment_object* o = engine->get_environment_object_by_id(1);
    ASSERT_NE(o, nullptr);
    // The huge count becomes 0 instead of being cut to some limit, and the container itself is
    // still made. The bound on walls below shows that no corner pieces were built from it.
    EXPECT_EQ(o->corner_segments, 0.0f);
    EXPECT_LT(o->walls.size(), 20u);
}

// Bytes a hostile or broken server could send: every message of a real join
// cut, flipped and padded, and random bytes under every id. Whatever
// arrives, the client keeps running and every record it made has an id.
TEST_F(client_handlers, hostile_bytes_leave_a_consistent_match)
{
    // The seed is fixed and the standard defines this generator's output, so every run feeds the
    // same bytes and a failure can be repeated.
    std::mt19937 random(20261215);
    std::vector<std::vector<uint8_t>> samples = server_world().to_second;
    // Taken before the loop because samples grows inside it. Drawing from the first `real` entries
    // means that only genuine messages are altered, never ones already altered.
    const std::size_t real = samples.size();
    for (std::size_t i = 0; i < 3000; ++i) {
        std::vector<uint8_t> bytes = samples[random() % real];
        switch (random() % 4) {
        // Keeps between one byte and the whole message: for 10 bytes the remainder is 0 to 9 and
        // the new length 1 to 10. The id byte always survives the cut.
        case 0: bytes.resize(1 + random() % bytes.size()); break;
        case 1:
            // The three positions may coincide and may include byte 0, in which case the rest of
            // the message is read as another kind.
            for (int k = 0; k < 3; ++k) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            break;
        case 2:
            for (int k = 0; k < 16; ++k) bytes.push_back(static_cast<uint8_t>(random()));
            break;
        default:
            // One to 64 random bytes. The first of them is the id, so known and unknown kinds both
            // turn up.
            bytes.assign(1 + random() % 64, 0);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
            break;
        }
        samples.push_back(bytes);
    }
    // The real messages come first and in order, so the world is complete before the altered ones
    // arrive and these can hit records that exist. Results are not checked, since a refusal is as
    // acceptable as handling.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        receive_bytes(samples[i]);
        // Also runs the queue at intervals, starting with index 0, so actions made from altered
        // bytes are carried out between messages. The call after the loop runs what is left.
        if (i % 200 == 0) engine->loop_game_actions();
    }
    engine->loop_game_actions();
    for (const client* c : engine->clients) EXPECT_GE(c->id, 1);
    for (const team* t : engine->teams) EXPECT_GE(t->id, 1);
    for (const active_object* o : engine->active_objects) EXPECT_GE(o->id, 1);
    for (const net* n : engine->nets) EXPECT_GE(n->id, 1);
    for (const player* p : engine->players) EXPECT_NE(p->_client, nullptr);
    // No local client is a valid outcome, since a disconnect message can remove it. If one is set,
    // its id must still be found among the clients.
    if (engine->local_client) {
        EXPECT_NE(engine->get_client_by_id(engine->local_client->id), nullptr);
    }
}
