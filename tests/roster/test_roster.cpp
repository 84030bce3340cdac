// Teams, positions, statistics, colours and clients on a server-role engine
// without scripts, window or network peers.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "engine/game_action.h"
#include "network/network_packet.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "tests/support/headless_match.h"

namespace {

// Checks the records a match keeps about its people: teams, positions, statistics, colours and
// clients, with their ids, defaults, ownership and reset rules. Each test gets a fresh engine in
// the server role from headless_match, creates records through the engine's create functions and
// then acts on them directly or through queued game actions. Results are read from the records,
// the engine's lists, the outgoing messages or the captured console text. Tests that need client
// behaviour switch app.network_type themselves before the call in question.
class roster : public ::testing::Test {
protected:
    headless_match match;
    game_instance& app = match.app;
    // A reference to the pointer, not a copy: open_engine runs in SetUp, after this member is
    // initialised, so a copy would keep the earlier value. For the same reason match has to be
    // declared before the two references.
    engine_instance*& engine = match.engine;

    void SetUp() override { match.open_engine(); }

    void TearDown() override
    {
        // Captured directly to keep the closing messages out of the test log.
        testing::internal::CaptureStdout();
        match.close_engine();
        testing::internal::GetCapturedStdout();
    }

    // Runs the action and returns what it printed. gtest allows one stdout capture at a time, so
    // calls must not be nested, nor may the action start a capture of its own.
    std::string quietly(const std::function<void()>& action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(roster, create_color_keeps_the_low_byte_of_each_component)
{
    struct case_t {
        int r, g, b, a;
        uint8_t er, eg, eb, ea;
    };
    // Values wrap and are not clamped: 300 is 0x12C and keeps 0x2C = 44, 511 keeps 255, -1 becomes
    // 255, -2 becomes 254 and both 256 and -256 become 0.
    const case_t cases[] = {
        {300, 10, -1, 255, 44, 10, 255, 255},
        {256, 0, 255, 0, 0, 0, 255, 0},
        {-256, 511, 128, -2, 0, 255, 128, 254},
    };
    for (const case_t& c : cases) {
        const color* made = engine->create_color(c.r, c.g, c.b, c.a);
        EXPECT_EQ(made->r, c.er);
        EXPECT_EQ(made->g, c.eg);
        EXPECT_EQ(made->b, c.eb);
        EXPECT_EQ(made->a, c.ea);
    }
    // The packed form has alpha in the top byte, then red, green and blue, so the fourth argument
    // 0x78 comes first.
    EXPECT_EQ(engine->create_color(0x12, 0x34, 0x56, 0x78)->to_SColor(), 0x78123456u);
}

TEST_F(roster, new_records_have_their_defaults)
{
    const team* t = engine->create_team();
    EXPECT_EQ(t->score, 1);  // until a game starts
    EXPECT_EQ(t->name, L"Unnamed Team");
    EXPECT_EQ(t->abbreviation, L"UT");
    EXPECT_EQ(t->color_stick, nullptr);
    const position* p = engine->create_position();
    EXPECT_EQ(p->name, L"New Position");
    EXPECT_EQ(p->abbreviation, L"NP");
    const statistic* s = engine->create_statistic();
    EXPECT_EQ(s->name, L"Statistic");
    EXPECT_EQ(s->abbreviation, L"S");
    const color* c = engine->create_color(255, 255, 255, 255);
    EXPECT_EQ(c->game, &app);

    // The same team record survives the start of the game, so t may still be read afterwards.
    quietly([&] { engine->start_game(); });
    EXPECT_EQ(t->score, 0);
}

TEST_F(roster, ids_continue_across_reloads_and_restart_after_unload_resources)
{
    // Makes one record of each kind. Every kind counts its own ids, which is why the first round
    // gives 1 four times instead of 1 to 4.
    auto create_all = [&] {
        return std::vector<int64_t>{engine->create_color(1, 2, 3, 4)->id, engine->create_team()->id,
                                    engine->create_position()->id, engine->create_statistic()->id};
    };
    EXPECT_EQ(create_all(), (std::vector<int64_t>{1, 1, 1, 1}));
    EXPECT_EQ(engine->create_client()->id, 1);

    // Unloading the mod empties the lists but leaves the counters alone, so the next records get
    // id 2 although they are again the first in their lists.
    quietly([&] { engine->unload_mod(); });
    EXPECT_TRUE(engine->teams.empty() && engine->colors.empty() && engine->positions.empty() &&
                engine->statistics.empty());
    EXPECT_EQ(create_all(), (std::vector<int64_t>{2, 2, 2, 2}));

    quietly([&] { engine->unload_resources(); });
    EXPECT_EQ(create_all(), (std::vector<int64_t>{1, 1, 1, 1}));
    // Clients are not among the kinds that unload_resources renumbers.
    EXPECT_EQ(engine->create_client()->id, 2);
}

TEST_F(roster, first_client_on_a_client_machine_keeps_id_zero)
{
    // The role must be set before the client is made: under the fixture's server role the first
    // client gets id 1.
    app.network_type = match_role::client;
    EXPECT_EQ(engine->create_client()->id, 0);
}

TEST_F(roster, create_statistic_grows_every_clients_values)
{
    engine->create_statistic();
    client* clients[3] = {engine->create_client(), engine->create_client(), engine->create_client()};
    for (int i = 0; i < 3; ++i) clients[i]->set_stat(0, static_cast<float>(i + 1));

    // The new statistic is appended as a zero to the clients that already exist, so index 0 keeps
    // the values 1, 2 and 3. A client made later starts with a zero for each statistic.
    engine->create_statistic();
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(clients[i]->stats.size(), 2u);
        EXPECT_EQ(clients[i]->stats[0], static_cast<float>(i + 1));
        EXPECT_EQ(clients[i]->stats[1], 0.0f);
    }
    EXPECT_EQ(engine->create_client()->stats, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(roster, statistic_index_out_of_range)
{
    client* bare = engine->create_client();
    // -1 stands for "no such statistic", but it is not reserved: negative values can be stored, as
    // the -4 in the next test shows. A caller cannot tell the two apart by the result alone.
    EXPECT_EQ(bare->get_stat(0), -1.0f);  // no values at all

    for (int i = 0; i < 3; ++i) engine->create_statistic();
    client* c = engine->create_client();
    c->set_stat(2, 7.0f);
    EXPECT_EQ(c->get_stat(2), 7.0f);
    EXPECT_EQ(c->get_stat(3), -1.0f);
    EXPECT_EQ(c->get_stat(-1), -1.0f);
    // Writes outside the range are dropped. They neither grow the list nor touch a neighbouring
    // value.
    c->set_stat(-1, 5.0f);
    c->set_stat(3, 5.0f);
    EXPECT_EQ(c->stats, (std::vector<float>{0.0f, 0.0f, 7.0f}));

    c->clear_stats();
    EXPECT_EQ(c->stats, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(roster, a_statistic_write_on_the_server_sends_every_value_of_the_client)
{
    for (int i = 0; i < 3; ++i) engine->create_statistic();
    client* c = match.add_remote_client("joe");
    // Emptied after the client has joined, so that the count below covers the two writes alone.
    engine->outgoing.clear();
    std::string out = quietly([&] {
        c->set_stat(0, 1.5f);
        c->set_stat(2, -4.0f);
    });
    EXPECT_EQ(out, "3 SIZE STATS SENT \n3 SIZE STATS SENT \n");
    // Each write queues its own message with the client's full set of values, so the last message
    // holds the result of both writes: 1.5, 0 and -4.
    ASSERT_EQ(engine->outgoing.messages.size(), 2u);

    network_packet packet;
    const std::vector<uint8_t>& bytes = engine->outgoing.messages.back().bytes;
    packet.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    uint8_t message = 0;
    int32_t id = 0, count = 0;
    float values[3] = {};
    // The fields must be read in the order and with the widths they were written: a one-byte
    // message type, a 32-bit client id, a 32-bit count, then that many floats. endOfPacket then
    // proves that nothing follows them.
    packet >> message >> id >> count >> values[0] >> values[1] >> values[2];
    ASSERT_TRUE(packet);
    EXPECT_TRUE(packet.endOfPacket());
    EXPECT_EQ(message, NETWORK_MESSAGE_TYPE_STATISTIC_UPDATE);
    EXPECT_EQ(id, c->id);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values[0], 1.5f);
    EXPECT_EQ(values[1], 0.0f);
    EXPECT_EQ(values[2], -4.0f);
}

TEST_F(roster, spawn_point_from_team_and_position)
{
    team* t = engine->create_team();
    position* p = engine->create_position();
    t->set_spawn(0.0f, 0.0f, 10.0f, 0.0f);
    // A position's spawn is a distance and an angle around the team's point. With 5 at a quarter
    // turn, x = 0 + sin * 5 = 5 and z = 10 + cos * 5, which is 10 up to rounding, hence the
    // tolerance.
    p->set_spawn(5.0f, 1.5707964f);
    client* c = engine->create_client();
    float x = 0, y = 0, z = 0, yaw = 1;
    // Without a team and a position there is no spawn point, and callers must check the result
    // before using the outputs.
    EXPECT_FALSE(c->spawn_point(x, y, z, yaw));
    c->team = t;
    c->position = p;
    ASSERT_TRUE(c->spawn_point(x, y, z, yaw));
    EXPECT_NEAR(x, 5.0f, 1e-5f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_NEAR(z, 10.0f, 1e-5f);
    EXPECT_EQ(yaw, 0.0f);

    // The position angle adds to the team heading.
    t->set_spawn(1.0f, 2.0f, 3.0f, 0.5f);
    p->set_spawn(4.0f, 0.25f);
    ASSERT_TRUE(c->spawn_point(x, y, z, yaw));
    // The angles add up to 0.75, so x is about 1 + 2.73 = 3.73 and z about 3 + 2.93 = 5.93. The
    // yaw stays the team's 0.5: the position's angle moves the place but does not turn the skater.
    EXPECT_NEAR(x, 1.0f + std::sin(0.75f) * 4.0f, 1e-5f);
    EXPECT_NEAR(z, 3.0f + std::cos(0.75f) * 4.0f, 1e-5f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(yaw, 0.5f);
}

TEST_F(roster, enter_gameplay_needs_team_and_position)
{
    client* c = engine->create_client();
    // The position is tested before the team, so with both absent just the position is reported.
    EXPECT_EQ(quietly([&] { c->enter_gameplay(); }), "Can not enter gameplay: position 0 error\n");
    c->position = engine->create_position();
    EXPECT_EQ(quietly([&] { c->enter_gameplay(); }), "Can not enter gameplay: team 0 error\n");
    c->team = engine->create_team();
    c->name = "Ada";
    EXPECT_EQ(quietly([&] { c->enter_gameplay(); }),
              "Client 1 entering gameplay (team: 1 | position:1)...\nAda has entered gameplay\n");
}

TEST_F(roster, leave_team_eliminate_and_uneliminate)
{
    client* c = engine->create_client();
    c->team = engine->create_team();
    c->position = engine->create_position();
    EXPECT_EQ(quietly([&] { c->leave_team(); }), "Client 1 left team\n");
    EXPECT_EQ(c->team, nullptr);
    EXPECT_EQ(c->position, nullptr);

    c->team = engine->teams[0];
    c->position = engine->positions[0];
    c->eliminate();
    EXPECT_TRUE(c->eliminated);
    EXPECT_EQ(c->team, nullptr);
    EXPECT_EQ(c->position, nullptr);
    // An eliminated client cannot enter play.
    quietly([&] { engine->handle_enter_gameplay(c, engine->teams[0]->id, engine->positions[0]->id); });
    EXPECT_EQ(c->team, nullptr);
    c->uneliminate();
    EXPECT_FALSE(c->eliminated);
}

TEST_F(roster, unloading_a_credited_client_clears_its_goal_credits)
{
    client* scorer = engine->create_client();
    client* other = engine->create_client();
    // create_client puts a client in the engine's general list; the remote list is filled by hand
    // to show that unload removes it from both.
    engine->remote_clients.push_back(scorer);
    engine->last_scorer = scorer;
    engine->last_assist_1 = other;
    // The scorer holds two credits at once, so unload has to compare each slot on its own and
    // leave the other client's credit in place.
    engine->last_assist_2 = scorer;
    scorer->unload();
    EXPECT_EQ(engine->last_scorer, nullptr);
    EXPECT_EQ(engine->last_assist_1, other);
    EXPECT_EQ(engine->last_assist_2, nullptr);
    EXPECT_EQ(engine->clients, (std::vector<client*>{other}));
    EXPECT_TRUE(engine->remote_clients.empty());
    // The record itself lives on until the engine goes: the last winner may
    // still point at it.
    EXPECT_EQ(engine->departed_clients, (std::vector<client*>{scorer}));
}

TEST_F(roster, team_unload_releases_each_shared_colour_once)
{
    color* shared = engine->create_color(1, 1, 1, 255);
    color* own = engine->create_color(2, 2, 2, 255);
    color* kept = engine->create_color(3, 3, 3, 255);
    team* first = engine->create_team();
    team* second = engine->create_team();
    // One colour sits in two slots of the first team and in one of the second, so releasing
    // colours slot by slot without a check would free it more than once.
    first->set_color_gloves(shared);
    first->set_color_pants(shared);
    first->set_color_hat(own);
    second->set_color_net(shared);
    second->set_color_shirt(own);

    first->unload();
    EXPECT_EQ(engine->teams, (std::vector<team*>{second}));
    EXPECT_EQ(engine->colors, (std::vector<color*>{kept}));
    // Both of the second team's colours went with the first team.
    second->unload();
    EXPECT_EQ(engine->colors, (std::vector<color*>{kept}));
    EXPECT_TRUE(engine->teams.empty());
}

TEST_F(roster, team_point_credits_the_last_goal_and_assist_statistics)
{
    // Statistics are found by abbreviation. With "G" at 0, "A" at 1 and "G" again at 2, the later
    // "G" wins, so the goal is credited at index 2 and index 0 stays zero.
    statistic* early_goals = engine->create_statistic();
    early_goals->set_abbreviation("G");
    engine->create_statistic()->set_abbreviation("A");
    engine->create_statistic()->set_abbreviation("G");
    client* scorer = engine->create_client();
    client* helper = engine->create_client();
    client* second_helper = engine->create_client();

    game_action* action = engine->create_game_action();
    action->type = GAME_ACTION_TYPE_TEAM_POINT;
    // The parameters carry client ids: the scorer, then the first and second assist. Both assists
    // raise the same "A" statistic by one.
    action->param_0 = scorer->id;
    action->param_1 = helper->id;
    action->param_2 = second_helper->id;
    engine->game_actions.push_back(action);
    quietly([&] { engine->loop_game_actions(); });

    EXPECT_EQ(scorer->stats, (std::vector<float>{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(helper->stats, (std::vector<float>{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(second_helper->stats, (std::vector<float>{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(engine->last_scorer, scorer);

    // A client mirrors the server's statistics and credits nothing itself.
    app.network_type = match_role::client;
    action = engine->create_game_action();
    action->type = GAME_ACTION_TYPE_TEAM_POINT;
    action->param_0 = scorer->id;
    engine->game_actions.push_back(action);
    quietly([&] { engine->loop_game_actions(); });
    EXPECT_EQ(scorer->get_stat(2), 1.0f);
}

TEST_F(roster, start_game_clears_statistics_and_takes_clients_off_their_teams)
{
    engine->create_statistic();
    client* c = engine->create_client();
    c->set_stat(0, 3.0f);
    c->team = engine->create_team();
    c->position = engine->create_position();
    // Set directly, because eliminate() would already clear the team and position and so hide
    // whether start_game does it.
    c->eliminated = true;
    quietly([&] { engine->start_game(); });
    EXPECT_EQ(c->get_stat(0), 0.0f);
    EXPECT_EQ(c->team, nullptr);
    EXPECT_EQ(c->position, nullptr);
    EXPECT_FALSE(c->eliminated);
}

TEST_F(roster, colorblind_palette_repaints_the_first_five_teams)
{
    for (int i = 0; i < 6; ++i) engine->create_team();
    // The repaint depends on graphics being enabled, though no window is open here. The flag goes
    // back to false right after start_game, before TearDown closes the engine.
    app.graphics_enabled = true;
    app.colorblind = 1;
    quietly([&] { engine->start_game(); });
    app.graphics_enabled = false;

    struct rgb_t {
        uint8_t r, g, b;
    };
    const rgb_t kit[5] = {{150, 10, 10}, {0, 0, 190}, {150, 150, 150}, {255, 255, 51}, {255, 120, 0}};
    const rgb_t shirts[5] = {{150, 210, 210}, {210, 210, 210}, {210, 210, 210}, {210, 210, 210}, {210, 210, 210}};
    for (int i = 0; i < 5; ++i) {
        const team* t = engine->teams[static_cast<std::size_t>(i)];
        for (const color* c : {t->color_stick, t->color_pants, t->color_gloves, t->color_hat, t->color_net}) {
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->r, kit[i].r);
            EXPECT_EQ(c->g, kit[i].g);
            EXPECT_EQ(c->b, kit[i].b);
            EXPECT_EQ(c->a, 255);
        }
        ASSERT_NE(t->color_shirt, nullptr);
        EXPECT_EQ(t->color_shirt->r, shirts[i].r);
        EXPECT_EQ(t->color_shirt->g, shirts[i].g);
    }
    // The palette has five entries, so the sixth team gets nothing and its colours stay null.
    EXPECT_EQ(engine->teams[5]->color_stick, nullptr);
    // Five teams with six colours each make 30, so every slot has a record of its own even where
    // the values are equal.
    EXPECT_EQ(engine->colors.size(), 30u);
}

}  // namespace
