// The server session over real ENet on 127.0.0.1, in this process: a server
// match with the default mod and its session, and protocol clients written
// against the wire. One thread runs both: every wait runs server passes.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/constants.h"
#include "engine/engine_instance.h"
#include "roster/client.h"
#include "roster/team.h"
#include "session/network_sessions.h"
#include "session/server_session.h"
#include "skater/player.h"
#include "tests/support/headless_match.h"
#include "tests/support/protocol_client.h"

namespace {

class loopback : public ::testing::Test {
protected:
    headless_match match;
    engine_instance* engine = nullptr;
    server_session* server = nullptr;
    uint16_t port = 0;
    std::function<void()> pass = [this] { engine->loop_once(); };

    void SetUp() override
    {
        testing::internal::CaptureStdout();
        match.open_server_match("default");
        engine = match.engine;
        engine->port = 0;  // any free port
        install_network_sessions(match.app.sessions);
        match.app.sessions.open(engine);
        server = engine->server_endpoint;
        ASSERT_NE(server, nullptr);
        port = server->bound_port();
        ASSERT_NE(port, 0);
    }

    void TearDown() override
    {
        match.close();
        testing::internal::GetCapturedStdout();
    }

    // A client that joined as `name` and, when asked, entered play on the
    // first team at `position`.
    void join(protocol_client& c, const std::string& name, int32_t position = 0)
    {
        ASSERT_TRUE(c.connect(port, pass));
        ASSERT_TRUE(c.identify(name, pass));
        if (position == 0) return;
        c.send(request_enter_gameplay_message{engine->teams.front()->id, position});
        ASSERT_TRUE(c.wait_until(
            [&] {
                const client* me = engine->get_client_by_id(c.own_id);
                return me && me->player;
            },
            5000, pass));
    }

    player* skater_of(const protocol_client& c)
    {
        client* me = engine->get_client_by_id(c.own_id);
        return me ? me->player : nullptr;
    }
};

using clock_type = std::chrono::steady_clock;

int64_t ms_since(clock_type::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - start).count();
}

}  // namespace

// The idle loop waits inside the transport: a packet ends the wait at once,
// and without one it lasts its time.
TEST_F(loopback, a_packet_ends_the_servers_wait)
{
    protocol_client ann;
    join(ann, "Ann");
    for (int i = 0; i < 5; ++i) pass();

    auto start = clock_type::now();
    EXPECT_TRUE(match.app.sessions.wait(engine, 60));
    EXPECT_GE(ms_since(start), 40);

    ann.send(chat_to_server_message{L"wake up"});
    start = clock_type::now();
    match.app.sessions.wait(engine, 2000);
    EXPECT_LT(ms_since(start), 1000);
    EXPECT_GE(server->traffic.messages_handled, 2u);  // the identification and this line
}

// A peer sending thousands of messages costs every pass bounded work: at most
// SERVER_EVENTS_PER_PASS transport events, its own allowance of messages
// handled, a bounded backlog, the rest dropped. Another client's input still
// gets through and the simulation keeps stepping.
TEST_F(loopback, a_flooding_peer_costs_bounded_work_per_pass)
{
    protocol_client flooder, fair;
    join(flooder, "Flood", 1);
    join(fair, "Fair", 2);
    server_connection* flood_connection = nullptr;
    for (server_connection* c : server->connections)
        if (c->sender.participant && c->sender.participant->id == flooder.own_id) flood_connection = c;
    ASSERT_NE(flood_connection, nullptr);

    const uint64_t handled_before = server->traffic.messages_handled;
    const int32_t steps_before = engine->last_process_time;
    const auto start = clock_type::now();
    constexpr int FLOOD = 20000;
    int sent = 0;
    bool fair_sent = false;
    std::size_t largest_backlog = 0;
    uint64_t largest_pass_events = 0;
    while (ms_since(start) < 1500) {
        // Unreliable, so the sender's own transport does not hold them back.
        for (int k = 0; k < 400 && sent < FLOOD; ++k, ++sent) {
            client_user_update_message input;
            input.input_move = static_cast<uint8_t>(sent % 2 ? MOVEMENT_STATE_FORWARD : MOVEMENT_STATE_BACKWARD);
            if (sent % 3 == 0)
                flooder.send(chat_to_server_message{L"spam"}, 0);
            else
                flooder.send(input, 0);
        }
        if (!fair_sent && ms_since(start) > 500) {
            client_user_update_message input;
            input.input_move = MOVEMENT_STATE_FORWARD;
            fair.send(input);
            fair_sent = true;
        }
        const uint64_t events_before = server->traffic.events;
        pass();
        largest_pass_events = std::max(largest_pass_events, server->traffic.events - events_before);
        largest_backlog = std::max(largest_backlog, flood_connection->backlog.size());
        flooder.pump();
        fair.pump();
    }
    const double seconds = static_cast<double>(ms_since(start)) / 1000.0;
    ASSERT_EQ(sent, FLOOD);

    EXPECT_LE(largest_pass_events, static_cast<uint64_t>(SERVER_EVENTS_PER_PASS));
    EXPECT_LE(largest_backlog, SERVER_BACKLOG_LIMIT);
    // What was handled stays within the allowance (the fair client's few
    // messages and the burst on top).
    const double allowed = SERVER_MESSAGE_BURST + SERVER_MESSAGES_PER_SECOND * seconds + 50.0;
    EXPECT_LE(static_cast<double>(server->traffic.messages_handled - handled_before), allowed);
    EXPECT_GT(server->traffic.messages_dropped, 0u);
    EXPECT_GT(flood_connection->dropped, 0u);

    ASSERT_NE(skater_of(fair), nullptr);
    EXPECT_EQ(skater_of(fair)->input.move, MOVEMENT_STATE_FORWARD);
    // Simulation steps went on (one per 8 ms at most).
    EXPECT_GT(engine->last_process_time - steps_before, 500);
}

// A clean stop tells every peer at once, instead of leaving them to notice
// through the transport's timeout.
TEST_F(loopback, stopping_the_server_disconnects_its_peers_at_once)
{
    protocol_client ann, ben;
    join(ann, "Ann", 1);
    join(ben, "Ben");
    const auto start = clock_type::now();
    match.close_engine();  // deinitialize closes the session
    EXPECT_TRUE(ann.wait_until([&] { return ann.disconnected; }, 2000));
    EXPECT_TRUE(ben.wait_until([&] { return ben.disconnected; }, 2000));
    EXPECT_LT(ms_since(start), 2500);
}

// An admin's mod reload, typed on one client: every peer sees the replies as
// notices from the server, then drops its world (65) and is sent the whole
// new one, starting with the mod's name, in that order on the reliable
// channel.
TEST_F(loopback, a_mod_reload_typed_by_an_admin_resends_the_world_to_every_peer)
{
    engine->admin_password = "24680";
    protocol_client ann, ben;
    join(ann, "Ann");
    join(ben, "Ben");
    const std::size_t ann_before = ann.received.size(), ben_before = ben.received.size();
    ann.send(chat_to_server_message{L"/admin 24680"});
    ann.send(chat_to_server_message{L"/reload_mod"});

    const std::size_t teams = engine->teams.size();
    ASSERT_GT(teams, 0u);
    for (protocol_client* peer : {&ann, &ben}) {
        ASSERT_TRUE(peer->wait_until([&] { return peer->count(NETWORK_MESSAGE_TYPE_TEAM_LISTING) == 2 * teams; },
                                     5000, pass));
    }
    for (protocol_client* peer : {&ann, &ben}) {
        const std::size_t before = peer == &ann ? ann_before : ben_before;
        const std::vector<uint8_t> ids = peer->ids();
        std::vector<std::wstring> notices;
        for (const chat_to_client_message& m : peer->all<chat_to_client_message>()) {
            EXPECT_EQ(m.speaker_id, 0);
            EXPECT_EQ(m.kind, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NOTICE);
            notices.push_back(m.text);
        }
        ASSERT_GE(notices.size(), 2u);
        EXPECT_EQ(notices[0], L"Ann Admin");
        EXPECT_EQ(notices[1], L"Ann - Reload Mod");

        std::size_t clear_at = ids.size();
        for (std::size_t i = before; i < ids.size(); ++i)
            if (ids[i] == NETWORK_MESSAGE_TYPE_SERVER_CLEAR_MOD) clear_at = i;
        ASSERT_LT(clear_at + 1, ids.size());
        EXPECT_EQ(peer->count(NETWORK_MESSAGE_TYPE_SERVER_CLEAR_MOD), 1u);
        EXPECT_EQ(ids[clear_at + 1], NETWORK_MESSAGE_TYPE_SERVER_MOD);
        std::size_t last_notice = before;
        for (std::size_t i = before; i < ids.size(); ++i)
            if (ids[i] == NETWORK_MESSAGE_TYPE_CHAT_MESSAGE) last_notice = i;
        EXPECT_LT(last_notice, clear_at) << "the replies and the new game's notice come first";
        EXPECT_EQ(peer->all<server_mod_message>().back().mod, "default");
    }
}
