// The server's handlers driven by bytes: a server match with the default mod,
// peers made by hand, and what the match queued for delivery read back. No
// transport is involved.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "common/constants.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/team.h"
#include "session/network_sessions.h"
#include "session/server_handlers.h"
#include "session/server_session.h"
#include "skater/player.h"
#include "tests/session/session_bytes.h"
#include "tests/support/headless_match.h"

namespace {

// The build the tests take as the server's own. A client is refused when its build is lower:
// 100022 is turned away, 100023 and 100024 get in, and the refusal carries this number back to the
// client.
constexpr int32_t SERVER_BUILD = 100023;

// Each test gets a fresh server match. A test builds a message, send() turns it into packet bytes
// and passes them to server_dispatch, and the effect is then read from two places: the participant
// stored on the peer and the messages waiting in engine->outgoing. The queue keeps what earlier
// steps put there, so the tests clear it before a step whose messages they count.
class server_handlers : public ::testing::Test {
protected:
    // Owns the match that `engine` points into, so that pointer is good only between SetUp and
    // TearDown.
    headless_match match;
    engine_instance* engine = nullptr;

    void SetUp() override
    {
        // Output is captured before the match opens so that its start-up text stays out of the
        // test log. GoogleTest allows one stdout capture at a time, so each capture here has to be
        // ended by the GetCapturedStdout in TearDown, or the next test's SetUp aborts.
        testing::internal::CaptureStdout();
        match.open_server_match("default");
        engine = match.engine;
        // Whatever opening the match queued must not count towards what a test expects.
        engine->outgoing.clear();
    }

    void TearDown() override
    {
        match.close();
        // One test installs a fake clock. It is taken out here and not at the end of that test
        // because TearDown also runs after a failed ASSERT, which would leave the test early and
        // the fake clock in place for the next one.
        set_process_clock(nullptr);
        testing::internal::GetCapturedStdout();
    }

    // The peer is passed by reference because a successful identification writes the new
    // participant into it. Later sends have to use that same peer, or they count as coming from
    // somebody unidentified.
    template <typename Message>
    server_dispatch_result send(session_peer& from, const Message& message)
    {
        network_packet packet = packet_of(message);
        return server_dispatch(*engine, from, packet);
    }

    // A peer that has joined as `name` (what it was sent is cleared).
    session_peer joined(const std::string& name, uint32_t connection)
    {
        session_peer peer;
        peer.connection_id = connection;
        // EXPECT is used here, not ASSERT: GoogleTest's fatal assertions work only in functions
        // returning void, and this one returns the peer. A failed join is therefore reported and
        // the test carries on.
        EXPECT_EQ(send(peer, supply_identification_message{SERVER_BUILD, name, 1}), server_dispatch_result::handled);
        EXPECT_NE(peer.participant, nullptr);
        // Clearing here means that a test's first look at the queue shows only what came after the
        // join. Calling joined() in the middle of a test also throws away anything queued before
        // it.
        engine->outgoing.clear();
        return peer;
    }
};

}  // namespace

TEST_F(server_handlers, a_joining_client_is_sent_everything_in_order)
{
    // Somebody has to be present already. With Ann in the match, the participant listings must
    // hold two entries, which tells "all participants" apart from "only the joiner".
    session_peer first = joined("Ann", 1);
    session_peer second;
    second.connection_id = 2;
    ASSERT_EQ(send(second, supply_identification_message{SERVER_BUILD, "Ben", -1}), server_dispatch_result::handled);
    const client* ben = second.participant;
    ASSERT_NE(ben, nullptr);

    // Who gets what, in order: "everyone" is 0, the joiner its client id.
    struct step_t {
        uint8_t id;
        std::size_t count;
        bool to_everyone;
    };
    // The rows are in sending order. Counts come from the engine's own containers, so the test
    // follows the default mod when its teams or objects change, and a container that is empty
    // simply adds no entry.
    const step_t table[] = {
        {NETWORK_MESSAGE_TYPE_SERVER_NAME, 1, false},
        {NETWORK_MESSAGE_TYPE_SERVER_MOTD, 1, false},
        {NETWORK_MESSAGE_TYPE_CLIENT_CONNECTED, 1, true},
        {NETWORK_MESSAGE_TYPE_CONFIRM_IDENTIFICATION, 1, false},
        {NETWORK_MESSAGE_TYPE_SERVER_MOD, 1, false},
        {NETWORK_MESSAGE_TYPE_SERVER_MAP_SIZE, 1, false},
        {NETWORK_MESSAGE_TYPE_SERVER_TICK_RATE, 1, false},
        {NETWORK_MESSAGE_TYPE_ENGINE_OPTIONS, 1, false},
        {NETWORK_MESSAGE_TYPE_TEAM_LISTING, engine->teams.size(), false},
        {NETWORK_MESSAGE_TYPE_POSITION_LISTING, engine->positions.size(), false},
        {NETWORK_MESSAGE_TYPE_STATISTIC_LISTING, engine->statistics.size(), false},
        {NETWORK_MESSAGE_TYPE_ENVIRONMENT_OBJECT_LISTING, engine->environment_objects.size(), false},
        {NETWORK_MESSAGE_TYPE_GAME_OBJECT_LISTING, engine->game_objects.size(), false},
        {NETWORK_MESSAGE_TYPE_NET_LISTING, engine->nets.size(), false},
        {NETWORK_MESSAGE_TYPE_ACTIVE_OBJECT_LISTING, engine->active_objects.size(), false},
    };
    // Pairs of message id and target client. With three teams, for example, the team row becomes
    // three equal pairs in a row, each aimed at Ben. Comparing whole vectors checks order, number
    // and target at once.
    std::vector<std::pair<uint8_t, int32_t>> expected;
    for (const step_t& s : table)
        for (std::size_t i = 0; i < s.count; ++i) expected.push_back({s.id, s.to_everyone ? 0 : ben->id});
    // Every participant, the joiner too, each followed by its statistics.
    for (std::size_t i = 0; i < engine->clients.size(); ++i) {
        // The engine already counts Ben among its clients at this point, so for Ann and Ben this
        // adds listing, statistics, listing, statistics.
        expected.push_back({NETWORK_MESSAGE_TYPE_CLIENT_LISTING, ben->id});
        expected.push_back({NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE, ben->id});
    }
    // Without these two checks an empty mod would let the comparison pass while proving nothing
    // about the listings.
    ASSERT_FALSE(engine->teams.empty());
    ASSERT_FALSE(engine->active_objects.empty());

    std::vector<std::pair<uint8_t, int32_t>> sent;
    for (const outgoing_queue::message& m : engine->outgoing.messages) {
        // The first byte of a queued message is its id, so order can be checked without decoding
        // the bodies.
        sent.push_back({m.bytes[0], m.target_client_id});
        // Messages to participants are addressed by client id. The connection field stays 0 here
        // and is used for the reply to a peer that was refused an id.
        EXPECT_EQ(m.target_connection, 0u);
    }
    EXPECT_EQ(sent, expected);

    // The listings name both participants, each with its own statistics.
    std::vector<int32_t> listed, with_statistics;
    // The comparison above sees ids and targets only. This pass decodes the bodies, to show that
    // the two listings are about different participants and that each statistics message belongs
    // to the listing before it.
    for (const outgoing_queue::message& m : engine->outgoing.messages) {
        if (m.bytes[0] == NETWORK_MESSAGE_TYPE_CLIENT_LISTING)
            listed.push_back(read_queued<client_listing_message>(m, message_direction::server_to_client).id);
        if (m.bytes[0] == NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE)
            with_statistics.push_back(
                read_queued<statistic_update_message>(m, message_direction::server_to_client).client_id);
    }
    // Participants are listed in the order they joined: Ann, then Ben, who is told about himself
    // as well.
    EXPECT_EQ(listed, (std::vector<int32_t>{first.participant->id, ben->id}));
    EXPECT_EQ(with_statistics, listed);
    // Index 3 is the fourth row of the table; the three rows before it send one message each. This
    // message is how a client learns its own id.
    const confirm_identification_message own =
        read_queued<confirm_identification_message>(engine->outgoing.messages[3], message_direction::server_to_client);
    EXPECT_EQ(own.client_id, ben->id);
}

// A build that is too old still counts as `handled`: the handler ran and answered. `refused` is
// the result when a peer's state does not permit the message at all.
TEST_F(server_handlers, builds_older_than_the_server_are_refused_without_a_record)
{
    // The two sides of the boundary, the boundary itself, and 0 as the smallest plain value.
    const struct {
        int32_t build;
        bool accepted;
    } cases[] = {{SERVER_BUILD - 1, false}, {SERVER_BUILD, true}, {SERVER_BUILD + 1, true}, {0, false}};
    uint32_t connection = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        engine->outgoing.clear();
        // Counted anew for each case, because the accepted clients stay in the match and the
        // number grows from case to case.
        const std::size_t clients_before = engine->clients.size();
        session_peer peer;
        peer.connection_id = ++connection;
        EXPECT_EQ(send(peer, supply_identification_message{c.build, "Cy", 1}), server_dispatch_result::handled);
        EXPECT_EQ(peer.participant != nullptr, c.accepted);
        EXPECT_EQ(engine->clients.size(), clients_before + (c.accepted ? 1 : 0));
        // What an accepted client receives is checked in the joining test, so here only the
        // refusals go on to the reply.
        if (c.accepted) continue;
        ASSERT_EQ(engine->outgoing.messages.size(), 1u);
        const outgoing_queue::message& reply = engine->outgoing.messages.front();
        // A refused peer has no client id, so its connection number is the one way to address the
        // answer.
        EXPECT_EQ(reply.target_connection, peer.connection_id);
        EXPECT_EQ(reply.target_client_id, 0);
        EXPECT_EQ(read_queued<invalid_version_message>(reply, message_direction::server_to_client).build, SERVER_BUILD);
    }
}

TEST_F(server_handlers, handedness_other_than_1_becomes_minus_1)
{
    // Only 1 is kept as it is. 0, 7 and the smallest int32_t all end as -1, so a stored handedness
    // is one of two values whatever number arrives.
    const struct {
        int32_t sent;
        int32_t kept;
    } cases[] = {{1, 1}, {0, -1}, {-1, -1}, {7, -1}, {std::numeric_limits<int32_t>::min(), -1}};
    uint32_t connection = 0;
    for (const auto& c : cases) {
        // Each case joins as a new peer, since a second identification from the same one would be
        // refused. All five use the same name, and each still gets its own participant.
        session_peer peer;
        peer.connection_id = ++connection;
        send(peer, supply_identification_message{SERVER_BUILD, "Di", c.sent});
        ASSERT_NE(peer.participant, nullptr);
        EXPECT_EQ(peer.participant->handedness, c.kept) << c.sent;
    }
}

TEST_F(server_handlers, an_unidentified_peer_reaches_only_the_identification)
{
    // This peer has a connection but no participant, which is the state between connecting and
    // identifying.
    session_peer stranger;
    stranger.connection_id = 9;
    const std::size_t clients_before = engine->clients.size();
    EXPECT_EQ(send(stranger, request_leave_gameplay_message{}), server_dispatch_result::refused);
    EXPECT_EQ(send(stranger, request_enter_gameplay_message{1, 1}), server_dispatch_result::refused);
    client_user_update_message input;
    // One field is set so that the message is a complete, usable input. The refusal then comes
    // from the missing identity and not from the contents.
    input.input_move = MOVEMENT_STATE_FORWARD;
    EXPECT_EQ(send(stranger, input), server_dispatch_result::refused);
    EXPECT_EQ(send(stranger, chat_to_server_message{L"hello"}), server_dispatch_result::refused);
    EXPECT_TRUE(engine->outgoing.empty());
    EXPECT_EQ(engine->clients.size(), clients_before);
    // None of the refused requests may have put anyone on the ice, whoever the match already
    // holds.
    for (const client* c : engine->clients) EXPECT_EQ(c->player, nullptr);

    // Ids no client sends, and nothing at all, reach no handler either.
    network_packet empty;
    // A packet without a single byte has no id to look up.
    EXPECT_EQ(server_dispatch(*engine, stranger, empty), server_dispatch_result::unknown);
    // This one is well formed, but its id belongs to the other direction. The result is `unknown`
    // and not `refused`: the id is sorted out before the question of who sent it.
    network_packet server_only = packet_of(score_update_message{1, 5});
    EXPECT_EQ(server_dispatch(*engine, stranger, server_only), server_dispatch_result::unknown);
}

TEST_F(server_handlers, a_second_identification_never_makes_a_second_record)
{
    session_peer peer = joined("Eve", 1);
    // The pointer is kept so that the check below compares the record itself; a replacement record
    // with equal contents would not pass.
    client* eve = peer.participant;
    const std::size_t clients_before = engine->clients.size();
    // Nothing of the second identification is used: the name stays Eve, no record is added, and no
    // reply goes out.
    EXPECT_EQ(send(peer, supply_identification_message{SERVER_BUILD, "Mallory", 1}), server_dispatch_result::refused);
    EXPECT_EQ(peer.participant, eve);
    EXPECT_EQ(eve->name, "Eve");
    EXPECT_EQ(engine->clients.size(), clients_before);
    EXPECT_EQ(engine->remote_clients.size(), 1u);
    EXPECT_TRUE(engine->outgoing.empty());
}

// One client is taken through a whole stay, and each stage builds on the one before: requests that
// do nothing, entering, input, a rival for the same place, leaving, and leaving again.
TEST_F(server_handlers, entering_play_input_and_leaving)
{
    session_peer peer = joined("Fay", 1);
    client* fay = peer.participant;
    // Both ids are read from the loaded mod, so the request names a place that exists.
    const int32_t team_id = engine->teams.front()->id;
    const int32_t position_id = engine->positions.front()->id;

    // Ids below 1 are no request at all.
    EXPECT_EQ(send(peer, request_enter_gameplay_message{0, position_id}), server_dispatch_result::handled);
    // In each of the two requests one id is good and the other is not, so a single bad id is
    // enough to stop it. The result is still `handled`; that nothing happened shows in the null
    // player and the empty queue.
    EXPECT_EQ(send(peer, request_enter_gameplay_message{team_id, -3}), server_dispatch_result::handled);
    EXPECT_EQ(fay->player, nullptr);
    EXPECT_TRUE(engine->outgoing.empty());

    send(peer, request_enter_gameplay_message{team_id, position_id});
    // A fatal check, because the lines below read through this pointer.
    ASSERT_NE(fay->player, nullptr);
    // The announcement is looked for at the end of the queue, so other messages may come before
    // it.
    ASSERT_EQ(queued_ids(engine->outgoing).back(), NETWORK_MESSAGE_TYPE_ANNOUNCE_ENTER_GAMEPLAY);
    const announce_enter_gameplay_message entered = read_queued<announce_enter_gameplay_message>(
        engine->outgoing.messages.back(), message_direction::server_to_client);
    // The announcement ties the client's id to the id of its new player, along with the place
    // taken.
    EXPECT_EQ(entered, (announce_enter_gameplay_message{fay->id, fay->player->id, team_id, position_id}));

    // Input: each tag lands in its field; a tag whose float is not finite
    // is dropped alone.
    client_user_update_message input;
    input.input_action = LEG_STATE_JUMP;
    input.input_move = MOVEMENT_STATE_FORWARD;
    input.input_turn = TURNING_STATE_LEFT;
    // The five floats all differ, so two swapped fields would fail, and each is an exact binary
    // fraction, so the trip through the packet does not round it.
    input.stick_roll = 0.5f;
    input.stick = pitch_yaw{0.25f, -0.5f};
    input.upper_body = pitch_yaw{0.125f, 0.375f};
    send(peer, input);
    // A reference into the player, so the checks after the second message see its effect without
    // fetching it again. It must not be read after Fay leaves play, when fay->player becomes null.
    const skater_input& in = fay->player->input;
    EXPECT_EQ(in.action, LEG_STATE_JUMP);
    EXPECT_EQ(in.move, MOVEMENT_STATE_FORWARD);
    EXPECT_EQ(in.turn, TURNING_STATE_LEFT);
    EXPECT_FLOAT_EQ(in.stick_roll, 0.5f);
    EXPECT_FLOAT_EQ(in.stick_pitch, 0.25f);
    EXPECT_FLOAT_EQ(in.stick_yaw, -0.5f);
    EXPECT_FLOAT_EQ(in.upper_body_pitch, 0.125f);
    EXPECT_FLOAT_EQ(in.upper_body_yaw, 0.375f);

    client_user_update_message hostile;
    // Two fields hold values that are not finite, next to one good movement field. The good one
    // must still arrive, while stick roll and pitch keep 0.5 and 0.25 from the message before
    // instead of falling back to 0.
    hostile.stick_roll = std::numeric_limits<float>::quiet_NaN();
    hostile.stick = pitch_yaw{std::numeric_limits<float>::infinity(), 0.0f};
    hostile.input_move = MOVEMENT_STATE_BACKWARD;
    send(peer, hostile);
    EXPECT_EQ(in.move, MOVEMENT_STATE_BACKWARD);
    EXPECT_FLOAT_EQ(in.stick_roll, 0.5f);
    EXPECT_FLOAT_EQ(in.stick_pitch, 0.25f);

    // The same place again is taken: a notice, nothing else.
    session_peer other = joined("Gus", 2);
    // joined() has just emptied the queue, so the single notice found below comes from this
    // request.
    send(other, request_enter_gameplay_message{team_id, position_id});
    EXPECT_EQ(other.participant->player, nullptr);
    ASSERT_EQ(queued_ids(engine->outgoing), std::vector<uint8_t>{NETWORK_MESSAGE_TYPE_CHAT_MESSAGE});
    EXPECT_EQ(read_queued<chat_to_client_message>(engine->outgoing.messages.front(), message_direction::server_to_client)
                  .text,
              L"Gus - That team / position is taken");
    engine->outgoing.clear();

    // From here on `in` refers to a player that has left the match and is no longer used.
    send(peer, request_leave_gameplay_message{});
    EXPECT_EQ(fay->player, nullptr);
    EXPECT_EQ(queued_ids(engine->outgoing), std::vector<uint8_t>{NETWORK_MESSAGE_TYPE_ANNOUNCE_LEAVE_GAMEPLAY});
    engine->outgoing.clear();
    // Leaving again, out of play, says nothing.
    send(peer, request_leave_gameplay_message{});
    EXPECT_TRUE(engine->outgoing.empty());
}

// After a mod change the clients are told to drop the old mod, and each is
// sent the world again exactly as a joining client gets it (without the
// greeting and its own id).
TEST_F(server_handlers, a_changed_mod_is_dropped_everywhere_and_the_world_resent_to_one_client)
{
    install_network_sessions(match.app.sessions);
    engine->server_endpoint = new server_session(engine);  // no host: nothing leaves the queue
    session_peer ann = joined("Ann", 1);
    session_peer ben;
    ben.connection_id = 2;
    // Ben's join serves as the pattern for the resend. By then both clients are in the match, so
    // his listings cover two participants, just as Ann's resend will, and the two sequences can be
    // compared one to one.
    ASSERT_EQ(send(ben, supply_identification_message{SERVER_BUILD, "Ben", -1}), server_dispatch_result::handled);
    std::vector<uint8_t> on_joining;
    for (const outgoing_queue::message& m : engine->outgoing.messages) on_joining.push_back(m.bytes[0]);
    // Checked first because the next lines read index 3 and erase four entries.
    ASSERT_GT(on_joining.size(), 4u);
    ASSERT_EQ(on_joining[3], NETWORK_MESSAGE_TYPE_CONFIRM_IDENTIFICATION);
    // Cuts off server name, message of the day, the connected notice and the identification, so
    // the pattern starts with the mod message.
    on_joining.erase(on_joining.begin(), on_joining.begin() + 4);
    engine->outgoing.clear();

    engine->server_send_clear_mod();
    engine->server_send_full_game_contents(ann.participant);
    const std::vector<outgoing_queue::message>& queued = engine->outgoing.messages;
    // The extra one is the order to drop the old mod. It goes first, ahead of the new world.
    ASSERT_EQ(queued.size(), on_joining.size() + 1);
    // The message is its id byte and nothing more.
    EXPECT_EQ(queued[0].bytes, (std::vector<uint8_t>{NETWORK_MESSAGE_TYPE_SERVER_CLEAR_MOD}));
    EXPECT_EQ(queued[0].target_client_id, 0);
    std::vector<uint8_t> resent;
    for (std::size_t i = 1; i < queued.size(); ++i) {
        resent.push_back(queued[i].bytes[0]);
        EXPECT_EQ(queued[i].target_client_id, ann.participant->id);
    }
    EXPECT_EQ(resent, on_joining);

    // Not a server: nothing is queued.
    engine->outgoing.clear();
    match.app.network_type = match_role::client;
    engine->server_send_full_game_contents(ann.participant);
    engine->server_send_clear_mod();
    EXPECT_TRUE(engine->outgoing.empty());
    // The role is put back so that TearDown closes the match as the server it was opened as.
    match.app.network_type = match_role::server;
}

TEST_F(server_handlers, a_chat_line_reaches_everyone_under_the_speakers_id)
{
    session_peer peer = joined("Hal", 1);
    send(peer, chat_to_server_message{L"good game"});
    ASSERT_EQ(engine->outgoing.messages.size(), 1u);
    const chat_to_client_message line =
        read_queued<chat_to_client_message>(engine->outgoing.messages.front(), message_direction::server_to_client);
    // The chat message from the client holds text only. The speaker's id is taken from the
    // participant of the peer that sent it, so a client cannot speak under another's id.
    EXPECT_EQ(line, (chat_to_client_message{peer.participant->id, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NORMAL, L"good game"}));
    EXPECT_EQ(engine->outgoing.messages.front().target_client_id, 0);
}

namespace {
// The time the fake clock reports. It lives outside the test because the clock is a plain
// function, which cannot capture a local variable.
int32_t clock_now = 0;
int32_t clock_source_fn() { return clock_now; }
}  // namespace

TEST_F(server_handlers, the_clock_message_carries_all_four_values_first_then_only_changes)
{
    // Installed before the session exists, so that all the times it sees come from clock_now.
    set_process_clock(clock_source_fn);
    session_peer peer = joined("Ida", 1);
    const int32_t ida = peer.participant->id;
    server_session session(engine);  // no host: only what is queued counts
    engine->update_counter = 0;

    // Finds the first clock message in the queue, or nothing when none was sent. It does not clear
    // the queue; each step does that itself, otherwise an old message would be found again.
    auto clock_sent = [&]() -> std::optional<game_update_message> {
        for (const outgoing_queue::message& m : engine->outgoing.messages)
            if (m.bytes[0] == NETWORK_MESSAGE_TYPE_GAME_UPDATE) {
                EXPECT_EQ(m.target_client_id, ida);
                return read_queued<game_update_message>(m, message_direction::server_to_client);
            }
        return std::nullopt;
    };

    clock_now = 1000;
    session.server_send_update();
    std::optional<game_update_message> first = clock_sent();
    // Guards the reads through `first` below.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->game_state, engine->game_state);
    EXPECT_EQ(first->game_clock, engine->game_clock);
    EXPECT_EQ(first->game_round, engine->game_round);
    EXPECT_EQ(first->game_pause_time, engine->game_pause_time);
    engine->outgoing.clear();

    // Within one update interval (33 ms at 30 a second) nothing goes out.
    engine->game_clock += 5;
    clock_now = 1020;
    session.server_send_update();
    EXPECT_FALSE(clock_sent());

    // 40 ms after the update at 1000, so the 33 ms have passed. Just the clock has changed since
    // then, and the other three fields are left out of the message.
    clock_now = 1040;
    session.server_send_update();
    std::optional<game_update_message> second = clock_sent();
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, (game_update_message{std::nullopt, engine->game_clock, std::nullopt, std::nullopt}));
    engine->outgoing.clear();

    // Again 40 ms later, but with nothing changed. A message needs both a finished interval and a
    // difference.
    clock_now = 1080;
    session.server_send_update();
    EXPECT_FALSE(clock_sent());
}

// Bytes from the internet: random fields under every id a client may send,
// from an identified peer in play and from a stranger. Each connection makes
// at most one participant, and nothing that is not a number reaches a skater.
TEST_F(server_handlers, hostile_bytes_from_any_peer_stay_within_bounds)
{
    session_peer ann = joined("Ann", 1);
    send(ann, request_enter_gameplay_message{engine->teams.front()->id, engine->positions.front()->id});
    session_peer stranger;
    stranger.connection_id = 2;
    // The seed is fixed, so a failure comes back in the same round with the same bytes on the next
    // run.
    std::mt19937 random(11);
    const uint8_t ids[] = {NETWORK_MESSAGE_TYPE_SUPPLY_IDENTIFICATION, NETWORK_MESSAGE_TYPE_CLIENT_USER_UPDATE,
                           NETWORK_MESSAGE_TYPE_REQUEST_ENTER_GAMEPLAY, NETWORK_MESSAGE_TYPE_REQUEST_LEAVE_GAMEPLAY,
                           NETWORK_MESSAGE_TYPE_CHAT_MESSAGE, 0, 255};
    for (int i = 0; i < 5000; ++i) {
        std::vector<uint8_t> bytes{ids[random() % std::size(ids)]};
        // 0 to 39 bytes follow the id, so packets range from a bare id, through bodies cut short,
        // to ones longer than their fields need.
        const std::size_t length = random() % 40;
        for (std::size_t k = 0; k < length; ++k) bytes.push_back(static_cast<uint8_t>(random()));
        network_packet packet = packet_of_bytes(bytes);
        // Odd rounds come from Ann and even ones from the stranger. The stranger may happen to
        // send a usable identification and become a participant, which is why the limit below is
        // two and not one.
        server_dispatch(*engine, i % 2 ? ann : stranger, packet);
        engine->outgoing.clear();
        ASSERT_LE(engine->remote_clients.size(), 2u);
        // Checked after each packet, so a failure points at the one that caused it. Ann may have
        // left play through a random request; with no players the loop has nothing to check.
        for (const player* p : engine->players) {
            const skater_input& in = p->input;
            for (float v : {in.stick_roll, in.stick_pitch, in.stick_yaw, in.upper_body_pitch, in.upper_body_yaw})
                ASSERT_TRUE(std::isfinite(v));
        }
    }
    // However many identifications were among Ann's packets, none renamed her.
    EXPECT_EQ(ann.participant->name, "Ann");
}
