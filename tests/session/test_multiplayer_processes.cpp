// A real korvane server process on a free port, watched and played through
// the protocol itself: two protocol clients of this test (written against the
// wire alone) and one real headless korvane client started with --connect.

#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/constants.h"
#include "tests/support/korvane_process.h"
#include "tests/support/protocol_client.h"

namespace {

// The port a server started with --port 0 printed.
uint16_t listening_port(const std::string& output)
{
    const std::string marker = "Listening on UDP port ";
    const std::size_t at = output.find(marker);
    if (at == std::string::npos) return 0;
    return static_cast<uint16_t>(std::atoi(output.c_str() + at + marker.size()));
}

// Where the snapshots this client received last put a skater's main body.
bool body_position(const protocol_client& c, int32_t player_id, float3& out)
{
    bool found = false;
    for (const translation_pack_update_message& s : c.all<translation_pack_update_message>())
        for (const skater_pose& p : s.skaters)
            if (p.player_id == player_id) {
                out = p.body_position;
                found = true;
            }
    return found;
}

// The index of the first message with `id` naming `client_id`, or -1.
template <typename Message>
int index_of(const protocol_client& c, int32_t client_id)
{
    int index = 0;
    for (const std::vector<uint8_t>& bytes : c.received) {
        if (!bytes.empty() && bytes[0] == Message::message_id) {
            network_packet packet;
            packet.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
            int32_t named = 0;
            dispatch_message(packet, message_direction::server_to_client, [&](const auto& m, const read_result&) {
                if constexpr (std::is_same_v<std::decay_t<decltype(m)>, Message>) named = m.client_id;
            });
            if (named == client_id) return index;
        }
        ++index;
    }
    return -1;
}

}  // namespace

TEST(multiplayer, clients_join_play_see_each_other_and_learn_when_the_server_stops)
{
    const fs::path server_dir = fresh_run_dir("mp_server");
    const fs::path client_dir = fresh_run_dir("mp_client");
    korvane_process server(server_dir, {"--server", "--port", "0"});
    ASSERT_TRUE(server.wait_for("Starting Engine Loop...", 30000)) << server.output;
    const uint16_t port = listening_port(server.output);
    ASSERT_NE(port, 0) << server.output;
    const auto keep_reading = [&] { server.drain_some(0); };

    // Both join; the second is told of both participants, each followed by
    // its statistics.
    protocol_client ann, ben;
    ASSERT_TRUE(ann.connect(port, keep_reading));
    ASSERT_TRUE(ann.identify("Ann", keep_reading));
    ASSERT_TRUE(ben.connect(port, keep_reading));
    ASSERT_TRUE(ben.identify("Ben", keep_reading));
    ASSERT_TRUE(ben.wait_until([&] { return ben.count(NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE) >= 2; }, 5000,
                               keep_reading));
    const std::vector<uint8_t> ids = ben.ids();
    for (std::size_t i = 0; i + 1 < ids.size(); ++i)
        if (ids[i] == NETWORK_MESSAGE_TYPE_CLIENT_LISTING) {
            EXPECT_EQ(ids[i + 1], NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE);
        }
    std::vector<int32_t> listing_ids;
    for (const client_listing_message& m : ben.all<client_listing_message>()) listing_ids.push_back(m.id);
    std::vector<int32_t> statistic_ids;
    for (const statistic_update_message& m : ben.all<statistic_update_message>()) statistic_ids.push_back(m.client_id);
    EXPECT_EQ(listing_ids, (std::vector<int32_t>{ann.own_id, ben.own_id}));
    EXPECT_EQ(statistic_ids, listing_ids);

    // Ann enters play; Ben hears of it with her skater's id.
    ann.send(request_enter_gameplay_message{1, 1});
    ASSERT_TRUE(ben.wait_until([&] { return index_of<announce_enter_gameplay_message>(ben, ann.own_id) >= 0; }, 5000,
                               keep_reading));
    int32_t ann_skater = 0;
    for (const announce_enter_gameplay_message& m : ben.all<announce_enter_gameplay_message>())
        if (m.client_id == ann.own_id) ann_skater = m.player_id;
    ASSERT_GT(ann_skater, 0);

    // She skates forward: her skater moves on the server, and Ben's
    // snapshots show it.
    float3 start;
    ASSERT_TRUE(ben.wait_until([&] { return body_position(ben, ann_skater, start); }, 5000, keep_reading));
    client_user_update_message forward;
    forward.input_move = MOVEMENT_STATE_FORWARD;
    ann.send(forward);
    float3 now = start;
    const auto moved = [&] {
        if (!body_position(ben, ann_skater, now)) return false;
        return std::hypot(now.x - start.x, now.z - start.z) > 20.0f;
    };
    EXPECT_TRUE(ben.wait_until(moved, 10000, [&] {
        keep_reading();
        ann.pump();
    })) << "from " << start.x << "," << start.z << " to " << now.x << "," << now.z;

    // A real headless client joins with --connect and asks for a place.
    setenv("ALSOFT_DRIVERS", "null", 1);
    korvane_process cat(client_dir, {"--connect", "127.0.0.1:" + std::to_string(port), "--headless", "--name", "Cat",
                                     "--join", "1:2"});
    unsetenv("ALSOFT_DRIVERS");
    const auto both_reading = [&] {
        keep_reading();
        cat.drain_some(0);
    };
    int32_t cat_id = 0;
    ASSERT_TRUE(ben.wait_until(
        [&] {
            for (const client_connected_message& m : ben.all<client_connected_message>())
                if (m.name == "Cat") cat_id = m.client_id;
            return cat_id > 0 && index_of<announce_enter_gameplay_message>(ben, cat_id) >= 0;
        },
        30000, both_reading))
        << cat.output;
    for (const announce_enter_gameplay_message& m : ben.all<announce_enter_gameplay_message>())
        if (m.client_id == cat_id) {
            EXPECT_EQ(m.position_id, 2);
        }

    // Ann leaves while in play: first she leaves play, then the match.
    ann.disconnect();
    ASSERT_TRUE(ben.wait_until([&] { return index_of<client_disconnected_message>(ben, ann.own_id) >= 0; }, 5000,
                               [&] {
                                   both_reading();
                                   ann.pump();
                               }));
    const int left_play = index_of<announce_leave_gameplay_message>(ben, ann.own_id);
    const int left_match = index_of<client_disconnected_message>(ben, ann.own_id);
    EXPECT_GE(left_play, 0);
    EXPECT_LT(left_play, left_match);

    // The server stops on SIGTERM and says so to everyone still there, well
    // before the transport would have timed out.
    kill(server.pid, SIGTERM);
    EXPECT_TRUE(ben.wait_until([&] { return ben.disconnected; }, 3000, both_reading));
    EXPECT_TRUE(cat.wait_for("Server disconnected.", 3000)) << cat.output;
    EXPECT_EQ(server.wait_exit(10000), 0) << server.output;
    EXPECT_TRUE(in_order(server.output, {"Client " + std::to_string(ann.own_id) + " (Ann) disconnected.",
                                         "Deinitializing server..."}))
        << server.output;

    // The client keeps its match until told to end, and ends at once.
    kill(cat.pid, SIGTERM);
    EXPECT_EQ(cat.wait_exit(5000), 0) << cat.output;
    EXPECT_TRUE(in_order(cat.output, {"Connection to server succeeded.", "Requesting to enter gameplay...",
                                      "Server disconnected.", "Deinitializing client..."}))
        << cat.output;
    EXPECT_EQ(cat.output.find("Disconnection succeeded."), std::string::npos);
    fs::remove_all(server_dir);
    fs::remove_all(client_dir);
}
