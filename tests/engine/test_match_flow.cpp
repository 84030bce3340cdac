// The match flow driven second by second with a fake clock: countdowns, the
// end of a round, overtime, the winner rule, the game-action queue by role,
// and a whole game of the default mod on the server.

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "engine/game_action.h"
#include "objects/active_object.h"
#include "objects/net.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "scripting/scripting_instance.h"
#include "skater/bot.h"
#include "skater/player.h"
#include "tests/support/headless_match.h"

namespace {

// Milliseconds, moved on by hand: second() adds 1000 and the whole-game test adds 250 a pass. It
// outlives each test, so SetUp puts it back to the same start.
int32_t fake_now = 0;
int32_t fake_clock() { return fake_now; }

// A match without a window, sound or running loop, on the server role unless
// a test says otherwise. The script host is opened by the tests that watch
// the entry points.
class match_flow : public ::testing::Test {
protected:
    headless_match match;
    // Both references bind to members of match, which is why match is declared first. engine
    // refers to the pointer itself, not to what it holds, so it sees the engine that open_engine()
    // makes later in SetUp.
    game_instance& app = match.app;
    engine_instance*& engine = match.engine;

    void SetUp() override
    {
        // The start value and the fake clock are in place before the engine opens, so nothing in
        // the match is stamped with real time.
        fake_now = 100000;
        set_process_clock(fake_clock);
        testing::internal::CaptureStdout();
        match.open_physics();
        // The last tick is set to the present fake time, so the first second() lies exactly 1000
        // ms past it and counts as one clock second.
        match.open_engine()->clock_tick_time = fake_now;
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        // The match closes while the fake clock is still installed; taking the clock away first
        // would let the closing code read a different time from the one the match ran on.
        match.close();
        testing::internal::GetCapturedStdout();
        set_process_clock(nullptr);
    }

    // The host with `mod` loaded; an empty name opens it without a script.
    void open_scripting(const std::string& mod)
    {
        testing::internal::CaptureStdout();
        // The overload without an argument hands back a pointer and the one with a mod name a
        // success flag, so both are brought to one bool here.
        const bool loaded = mod.empty() ? match.open_scripting() != nullptr : match.open_scripting(mod);
        const std::string out = testing::internal::GetCapturedStdout();
        // A fatal assertion inside a helper leaves the helper alone: after a failed load the test
        // is marked failed, but its body runs on. The captured output is shown only in that case.
        ASSERT_TRUE(loaded) << out;
    }

    // Teams with these scores, in registry order.
    std::vector<team*> teams_scoring(const std::vector<int>& scores)
    {
        // The index of a score is also the index of its team in the result, and the winner columns
        // of the case tables rely on that. Scores are written directly, so no goal, action or
        // statistic comes with them.
        std::vector<team*> made;
        for (int s : scores) {
            team* t = engine->create_team();
            t->score = s;
            made.push_back(t);
        }
        return made;
    }

    // The next clock second; returns the console output.
    std::string second()
    {
        // One step of 1000 ms goes with one perform_clock() call, so a countdown moves by one at
        // most. Queued game actions are left alone here: a test that wants them applied calls
        // loop_game_actions() itself.
        fake_now += 1000;
        testing::internal::CaptureStdout();
        engine->perform_clock();
        return testing::internal::GetCapturedStdout();
    }

    std::string seconds(int n)
    {
        // The outputs are joined in order, so a test can check that a whole stretch of time
        // printed nothing.
        std::string out;
        for (int i = 0; i < n; ++i) out += second();
        return out;
    }

    template <typename F>
    std::string console(F f)
    {
        // GoogleTest allows one stdout capture at a time and aborts on a second, so f must not
        // call second(), seconds(), open_scripting() or console() again. An ASSERT inside f
        // returns from f alone.
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }

    void queue(uint8_t type, uint8_t value, int32_t p0, int32_t p1 = 0, int32_t p2 = 0)
    {
        // The action goes straight to the end of the engine's queue, as if it had just been raised
        // there. loop_game_actions() takes it off again; one that is never applied has to go
        // through clear_actions().
        game_action* a = engine->create_game_action();
        a->type = type;
        a->value = value;
        a->param_0 = p0;
        a->param_1 = p1;
        a->param_2 = p2;
        engine->game_actions.push_back(a);
    }

    const game_action* queued(uint8_t type) const
    {
        // The oldest action of the type is returned, still owned by the queue, or null when there
        // is none.
        for (const game_action* a : engine->game_actions)
            if (a->type == type) return a;
        return nullptr;
    }

    void clear_actions()
    {
        // The queue holds plain pointers, so each action is deleted before the list is emptied.
        // Tests that only run the clock need this, as second() leaves what it queued in place.
        for (game_action* a : engine->game_actions) delete a;
        engine->game_actions.clear();
    }
};

// The markers the entry-order test mod prints ("[start_play]" and so on),
// one per line, without the host's banners.
std::string markers(const std::string& out)
{
    // A run such as "Starting play...", "[start_play]" comes back as "[start_play]" and a line
    // end. Empty lines are skipped before front() is read, which needs at least one character.
    std::istringstream in(out);
    std::string line, kept;
    while (std::getline(in, line))
        if (!line.empty() && line.front() == '[') kept += line + "\n";
    return kept;
}

}  // namespace

TEST_F(match_flow, countdowns_end_on_the_nth_second)
{
    // This mod prints a marker from each entry point, so the order in which the engine calls them
    // can be compared as text.
    open_scripting("test_entry_order");
    struct case_t {
        int state;
        int state_after;
        int round_after;  // from round 2
        int clock_after;  // from 50 on the clock, 20 per round
        const char* entry_points;
    };
    // An ended intermission goes from round 2 to 3 and refills the clock to 20; an ended game goes
    // back to round 0, also with 20. The other three pauses resume the same round with the clock
    // still at 50, so the second that ends a pause takes nothing from the game clock.
    const case_t cases[] = {
        {GAME_STATE_PAUSE, GAME_STATE_NONE, 2, 50, ""},
        {GAME_STATE_ROUND_OVER, GAME_STATE_NONE, 3, 20, "[start_round]\n[start_play]\n"},
        {GAME_STATE_TEAM_POINT, GAME_STATE_NONE, 2, 50, "[start_play]\n"},
        {GAME_STATE_GAME_OVER, GAME_STATE_NONE, 0, 20, "[start_game]\n[start_round]\n[start_play]\n"},
        {GAME_STATE_FACEOFF, GAME_STATE_NONE, 2, 50, "[start_play]\n"},
    };
    for (const case_t& c : cases) {
        for (int n : {1, 3, 15}) {
            // Everything is written anew for each length, because the previous countdown may have
            // changed the round and the clock.
            engine->game_state = c.state;
            engine->game_pause_time = n;
            engine->game_round = 2;
            engine->game_round_time = 20;
            engine->game_clock = 50;
            // With n = 3 the first two seconds leave 2 and 1 and change nothing else. With n = 1
            // this loop does not run, and the single second below must end the pause.
            for (int k = 1; k < n; ++k) {
                const std::string early = second();
                ASSERT_EQ(engine->game_state, c.state) << c.state << " n=" << n << " second " << k;
                EXPECT_EQ(engine->game_pause_time, n - k) << c.state << " n=" << n;
                EXPECT_EQ(engine->game_clock, 50) << c.state << " n=" << n;  // paused clock
                EXPECT_EQ(markers(early), "") << c.state << " n=" << n;
            }
            const std::string last = second();
            EXPECT_EQ(engine->game_state, c.state_after) << c.state << " n=" << n;
            EXPECT_EQ(engine->game_pause_time, 0) << c.state << " n=" << n;
            EXPECT_EQ(engine->game_round, c.round_after) << c.state << " n=" << n;
            EXPECT_EQ(engine->game_clock, c.clock_after) << c.state << " n=" << n;
            EXPECT_EQ(markers(last), c.entry_points) << c.state << " n=" << n;
        }
    }
}

TEST_F(match_flow, a_negative_pause_time_stops_the_countdown_for_good)
{
    // The same five states that end in the test above are held here by -1 alone. Thirty seconds is
    // twice the longest countdown tried there.
    for (int state : {GAME_STATE_PAUSE, GAME_STATE_ROUND_OVER, GAME_STATE_TEAM_POINT, GAME_STATE_GAME_OVER,
                      GAME_STATE_FACEOFF}) {
        engine->game_state = state;
        engine->game_pause_time = -1;
        engine->game_round = 2;
        engine->game_clock = 50;
        const std::string out = seconds(30);
        EXPECT_EQ(engine->game_state, state);
        // The value stays exactly -1: it is not counted further down, so it goes on meaning
        // "stopped".
        EXPECT_EQ(engine->game_pause_time, -1) << state;
        EXPECT_EQ(engine->game_round, 2) << state;
        EXPECT_EQ(engine->game_clock, 50) << state;
        EXPECT_EQ(out, "") << state;  // nothing restarted
    }
}

TEST_F(match_flow, complete_pause_forces_pause_time_0_every_second_and_holds_the_clock)
{
    struct case_t {
        int pause;
        int pause_after;
    };
    // Positive values drop to 0 in one second whatever their size, 0 stays, and a negative one is
    // left as it is: -4 is still -4.
    const case_t cases[] = {{9, 0}, {1, 0}, {0, 0}, {-4, -4}};
    for (const case_t& c : cases) {
        engine->game_state = GAME_STATE_COMPLETE_PAUSE;
        engine->game_pause_time = c.pause;
        engine->game_clock = 50;
        second();
        EXPECT_EQ(engine->game_pause_time, c.pause_after) << c.pause;
        // A script writing the pause time again is overruled the next second.
        engine->game_pause_time = 12;
        // A pause time of 0 does not end this state, unlike the counted pauses: ten seconds on,
        // the state, the clock and the console are unchanged.
        const std::string out = seconds(10);
        EXPECT_EQ(engine->game_pause_time, 0) << c.pause;
        EXPECT_EQ(engine->game_state, GAME_STATE_COMPLETE_PAUSE) << c.pause;
        EXPECT_EQ(engine->game_clock, 50) << c.pause;
        EXPECT_EQ(out, "") << c.pause;
    }
}

TEST_F(match_flow, the_end_of_a_round_gives_an_intermission_or_a_winner)
{
    open_scripting("test_entry_order");
    struct case_t {
        const char* what;
        int round;
        std::vector<int> scores;
        // One second adds step to clock: 1 - 1 = 0 ends a round that counts down, and 86399 + 1 =
        // 86400 ends one that counts up.
        int clock, step;
        bool scorer_known;  // winning_client already set when the round ends
        int state_after;
        int winner;  // index into the teams, -1 none
    };
    // Round 3 is the last regular one. Before it a leader changes nothing, so 3-1 in round 2 is an
    // intermission; from it on a sole leader ends the game, and a shared top score, as in 3, 3, 1,
    // leads to another intermission.
    const case_t cases[] = {
        {"a regular round with a leader", 2, {3, 1}, 1, -1, false, GAME_STATE_ROUND_OVER, -1},
        {"last regular round, 2-2", 3, {2, 2}, 1, -1, false, GAME_STATE_ROUND_OVER, -1},
        {"last regular round, all zero", 3, {0, 0}, 1, -1, false, GAME_STATE_ROUND_OVER, -1},
        {"last regular round, A leads", 3, {3, 1}, 1, -1, false, GAME_STATE_GAME_OVER, 0},
        {"the winner's scorer is known", 3, {0, 1}, 1, -1, true, GAME_STATE_GAME_OVER, 1},
        {"three teams 3, 3, 1", 3, {3, 3, 1}, 1, -1, false, GAME_STATE_ROUND_OVER, -1},
        {"three teams 1, 3, 2", 3, {1, 3, 2}, 1, -1, false, GAME_STATE_GAME_OVER, 1},
        {"overtime runs out scoreless", 4, {0, 0}, 1, -1, false, GAME_STATE_ROUND_OVER, -1},
        {"the warm-up ends", 0, {0, 0}, 1, -1, false, GAME_STATE_ROUND_OVER, -1},
        {"a clock counting up reaches its maximum", 3, {1, 0}, 86399, 1, false, GAME_STATE_GAME_OVER, 0},
    };
    // The scorer is made once and outlives the cases, while the teams are replaced for each of
    // them.
    client* scorer = engine->create_client();
    for (const case_t& c : cases) {
        while (!engine->teams.empty()) engine->teams.back()->unload();
        // The clock queues a game-over action that nothing here applies. Left in place, it would
        // be found again in the next case and spoil the count of actions.
        clear_actions();
        const std::vector<team*> t = teams_scoring(c.scores);
        engine->winning_team = nullptr;
        engine->winning_client = c.scorer_known ? scorer : nullptr;
        engine->game_round = c.round;
        engine->game_state = GAME_STATE_NONE;
        engine->game_clock = c.clock;
        // The step is set for each row because the last one counts upwards.
        engine->clock_step = c.step;
        engine->intermission_time = 12;
        const std::string out = second();

        EXPECT_EQ(engine->game_state, c.state_after) << c.what;
        // The second that ends the round sets the pause to the full intermission and takes nothing
        // off it yet.
        EXPECT_EQ(engine->game_pause_time, 12) << c.what;
        // The round number does not move at the end of a round; it goes up when the intermission
        // has run out.
        EXPECT_EQ(engine->game_round, c.round) << c.what;
        const game_action* over = queued(GAME_ACTION_TYPE_GAME_OVER);
        if (c.winner >= 0) {
            EXPECT_EQ(engine->winning_team, t[c.winner]) << c.what;
            // A decided game still ends its round first, so a script sees end_round before
            // end_game.
            EXPECT_EQ(markers(out), "[end_round]\n[end_game]\n") << c.what;
            ASSERT_NE(over, nullptr) << c.what;
            EXPECT_EQ(over->param_0, t[c.winner]->id) << c.what;
            // A param_1 of 0 tells the receivers that no winning scorer is known at this point.
            EXPECT_EQ(over->param_1, c.scorer_known ? scorer->id : 0) << c.what;
            EXPECT_EQ(engine->game_actions.size(), 1u) << c.what;
        } else {
            EXPECT_EQ(engine->winning_team, nullptr) << c.what;
            EXPECT_EQ(markers(out), "[end_round]\n") << c.what;
            EXPECT_TRUE(engine->game_actions.empty()) << c.what;
        }
    }
}

TEST_F(match_flow, the_winner_needs_a_point_and_a_lead_of_its_own)
{
    struct case_t {
        std::vector<int> scores;
        int winner;  // index, -1 none
    };
    // No teams give no winner, and a lone team with 5 leads by itself. In -1, -2 the first team
    // leads but has no point, so nobody wins; in 1, 3, 3 the top score is shared.
    const case_t cases[] = {
        {{}, -1},       {{0, 0}, -1},       {{1, 0}, 0},         {{0, 1}, 1},        {{2, 2}, -1},
        {{3, 3, 1}, -1}, {{1, 3, 3}, -1},   {{1, 3, 2}, 1},      {{0, 0, 1}, 2},     {{-1, -2}, -1},
        {{5}, 0},
    };
    for (const case_t& c : cases) {
        while (!engine->teams.empty()) engine->teams.back()->unload();
        const std::vector<team*> t = teams_scoring(c.scores);
        EXPECT_EQ(engine->get_winning_team(), c.winner < 0 ? nullptr : t[c.winner]) << ::testing::PrintToString(c.scores);
    }
}

TEST_F(match_flow, overtime_after_a_2_2_tie_ends_on_the_next_goal)
{
    open_scripting("test_entry_order");
    const std::vector<team*> t = teams_scoring({2, 2});
    statistic* goals = engine->create_statistic();
    // The credit for a goal goes to the statistic abbreviated "G". It is the only statistic here,
    // so Ann's goals are at index 0.
    goals->abbreviation = L"G";
    client* ann = engine->create_client();
    ann->name = "Ann";
    ann->team = t[0];
    net* b_net = engine->create_net_square(0, 0, 200, 20, 12, 10, 0.5f, 0);
    // The net belongs to the second team, so a puck in it is a goal for the first.
    b_net->set_team(t[1]);
    engine->game_round = 3;
    // One second is left of round 3 at 2-2, so the next second() ends regular time without a
    // winner.
    engine->game_clock = 1;
    engine->game_round_time = 40;
    engine->intermission_time = 15;

    // The last regular round ends level: an intermission, then round 4.
    EXPECT_EQ(markers(second()), "[end_round]\n");
    EXPECT_EQ(engine->game_state, GAME_STATE_ROUND_OVER);
    // Of the 15 seconds of intermission 14 leave 1, so nothing may start yet; the fifteenth begins
    // the next round.
    EXPECT_EQ(markers(seconds(14)), "");
    EXPECT_EQ(engine->game_state, GAME_STATE_ROUND_OVER);
    EXPECT_EQ(markers(second()), "[start_round]\n[start_play]\n");
    EXPECT_EQ(engine->game_state, GAME_STATE_NONE);
    EXPECT_EQ(engine->game_round, 4);
    EXPECT_EQ(engine->game_clock, 40);
    EXPECT_EQ(t[0]->score, 2);
    EXPECT_EQ(t[1]->score, 2);

    // Play restarts cleared the active objects: the puck comes after.
    second();
    active_object* puck = engine->create_active_puck(0, 5, 190, 2, 1, 0.05f);
    // The scorer is found from the puck's last toucher, by client id.
    puck->toucher_1 = ann->id;
    int ended = 0;
    // In overtime the goal itself ends the game: the state, the pause and the winning team are set
    // before trigger_goal() returns, without waiting for the clock or the action queue.
    console([&] { ended = engine->trigger_goal(puck, b_net); });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(engine->game_state, GAME_STATE_GAME_OVER);
    EXPECT_EQ(engine->game_pause_time, 15);
    EXPECT_EQ(engine->winning_team, t[0]);
    // Scoring has a second half that comes with the queue: the script's team_point entry, Ann's
    // statistic and her place as winning scorer are checked after the actions have run.
    const std::string applied = console([&] { engine->loop_game_actions(); });
    EXPECT_EQ(markers(applied), "[team_point]\n");
    EXPECT_EQ(engine->winning_client, ann);
    EXPECT_EQ(ann->get_stat(0), 1.0f);

    // After the intermission a new game starts from round 0 at 0-0.
    EXPECT_EQ(markers(seconds(14)), "");
    EXPECT_EQ(engine->game_state, GAME_STATE_GAME_OVER);
    // The fifteenth second of the pause set by the goal starts the new game.
    const std::string restart = second();
    EXPECT_NE(restart.find("Starting new game...\n"), std::string::npos);
    EXPECT_EQ(markers(restart), "[start_game]\n[start_round]\n[start_play]\n");
    EXPECT_EQ(engine->game_state, GAME_STATE_NONE);
    EXPECT_EQ(engine->game_round, 0);
    EXPECT_EQ(engine->game_pause_time, 0);
    EXPECT_EQ(t[0]->score, 0);
    EXPECT_EQ(t[1]->score, 0);
    EXPECT_EQ(engine->winning_team, nullptr);
    EXPECT_EQ(engine->winning_client, nullptr);
    EXPECT_EQ(ann->team, nullptr);
    EXPECT_EQ(ann->get_stat(0), 0.0f);
}

TEST_F(match_flow, the_team_point_action_credits_the_later_statistic_on_the_simulating_side)
{
    open_scripting("test_entry_order");
    struct case_t {
        match_role network_type;
        bool credited;  // statistics and "_team_point" on the simulating side only
    };
    // The roles run in this order on one engine, so the statistics and clients of the previous
    // role are unloaded first; the expected vectors have exactly four entries.
    const case_t cases[] = {{match_role::server, true}, {match_role::local, true}, {match_role::client, false}};
    for (const case_t& c : cases) {
        app.network_type = c.network_type;
        while (!engine->statistics.empty()) engine->statistics.back()->unload();
        while (!engine->clients.empty()) engine->clients.back()->unload();
        // "G" is there twice on purpose: the goal must land on the later one, index 2, and leave
        // index 0 at zero. Each assist counts once at index 1, and "S" stays untouched.
        for (const char* abbreviation : {"G", "A", "G", "S"}) {
            statistic* s = engine->create_statistic();
            s->abbreviation = std::wstring(abbreviation, abbreviation + 1);
        }
        client* who[3];
        for (int i = 0; i < 3; ++i) {
            who[i] = engine->create_client();
            // The ids are set by hand so that the action below can name the clients as 11, 12 and
            // 13.
            who[i]->id = 11 + i;  // a client machine takes ids from the server
        }
        // The three parameters are the scorer, the first assist and the second assist, as client
        // ids.
        queue(GAME_ACTION_TYPE_TEAM_POINT, 0, 11, 12, 13);
        const std::string out = console([&] { engine->loop_game_actions(); });
        EXPECT_NE(out.find("TEAM POINT GAME ACTION 11 12 13\n"), std::string::npos) << c.network_type.value;
        EXPECT_EQ(markers(out), c.credited ? "[team_point]\n" : "") << c.network_type.value;
        // The names for the display are set on each role, also on a client that credits nothing.
        EXPECT_EQ(engine->last_scorer, who[0]);
        EXPECT_EQ(engine->last_assist_1, who[1]);
        EXPECT_EQ(engine->last_assist_2, who[2]);
        const float one = c.credited ? 1.0f : 0.0f;
        EXPECT_EQ(who[0]->stats, (std::vector<float>{0, 0, one, 0})) << c.network_type.value;
        EXPECT_EQ(who[1]->stats, (std::vector<float>{0, one, 0, 0})) << c.network_type.value;
        EXPECT_EQ(who[2]->stats, (std::vector<float>{0, one, 0, 0})) << c.network_type.value;

        // No assists and an unknown scorer: the names clear, nothing is credited.
        queue(GAME_ACTION_TYPE_TEAM_POINT, 0, 99, 0, 0);
        console([&] { engine->loop_game_actions(); });
        EXPECT_EQ(engine->last_scorer, nullptr);
        EXPECT_EQ(engine->last_assist_1, nullptr);
        EXPECT_EQ(engine->last_assist_2, nullptr);
        EXPECT_EQ(who[0]->stats[2], one);
        EXPECT_TRUE(engine->game_actions.empty());
    }
}

TEST_F(match_flow, each_action_type_applies_its_effect_and_unknown_types_are_dropped)
{
    const std::vector<team*> t = teams_scoring({0, 0});
    client* scorer = engine->create_client();
    // A state change takes the new state from value and the pause time from p0, so value
    // COMPLETE_PAUSE with p0 9 gives state 5 and pause 9. A game-over action sets just the
    // winners; state 0 and pause 3 stay.
    struct case_t {
        const char* what;
        uint8_t type, value;
        int32_t p0, p1;
        int state_after, pause_after;
        int winner;          // index into the teams, -1 none
        bool winning_scorer;
    };
    // The rows for none, sound and the unknown types carry these real ids too, so an effect
    // applied by mistake would show up as a winner.
    const int b = t[1]->id;
    const int s = scorer->id;
    // From state 0, pause 3, no winner.
    const case_t cases[] = {
        {"state change", GAME_ACTION_TYPE_STATE_CHANGE, GAME_STATE_COMPLETE_PAUSE, 9, 0, 5, 9, -1, false},
        {"state change with a stopped countdown", GAME_ACTION_TYPE_STATE_CHANGE, GAME_STATE_ROUND_OVER, -1, 0, 2, -1, -1,
         false},
        {"game over with its scorer", GAME_ACTION_TYPE_GAME_OVER, 0, b, s, 0, 3, 1, true},
        {"game over without a scorer", GAME_ACTION_TYPE_GAME_OVER, 0, b, 0, 0, 3, 1, false},
        {"game over naming nobody known", GAME_ACTION_TYPE_GAME_OVER, 0, 99, 99, 0, 3, -1, false},
        {"none", GAME_ACTION_TYPE_NONE, 4, 1, s, 0, 3, -1, false},
        {"plain sound", GAME_ACTION_TYPE_SOUND, 4, 1, s, 0, 3, -1, false},
        {"unknown 9", 9, 4, b, s, 0, 3, -1, false},
        {"unknown 255", 255, 4, b, s, 0, 3, -1, false},
    };
    // Unlike the team point, these effects do not depend on the role, so the server and a client
    // share one table.
    for (match_role role : {match_role::server, match_role::client}) {
        app.network_type = role;
        for (const case_t& c : cases) {
            // The starting state is restored for each row, as the one before may have changed the
            // state, the pause or the winner.
            engine->game_state = GAME_STATE_NONE;
            engine->game_pause_time = 3;
            engine->winning_team = nullptr;
            engine->winning_client = nullptr;
            queue(c.type, c.value, c.p0, c.p1);
            const std::string out = console([&] { engine->loop_game_actions(); });
            EXPECT_EQ(out, "") << c.what << " role " << role.value;
            EXPECT_EQ(engine->game_state, c.state_after) << c.what << " role " << role.value;
            EXPECT_EQ(engine->game_pause_time, c.pause_after) << c.what << " role " << role.value;
            EXPECT_EQ(engine->winning_team, c.winner < 0 ? nullptr : t[c.winner]) << c.what << " role " << role.value;
            EXPECT_EQ(engine->winning_client, c.winning_scorer ? scorer : nullptr) << c.what << " role " << role.value;
            EXPECT_TRUE(engine->game_actions.empty()) << c.what << " role " << role.value;
        }
    }
}

TEST_F(match_flow, a_client_counts_down_to_0_and_waits_for_the_server)
{
    app.network_type = match_role::client;
    struct case_t {
        int state;
        int state_after;  // the pauses that every role ends, end here too
    };
    const case_t cases[] = {
        {GAME_STATE_PAUSE, GAME_STATE_NONE},
        {GAME_STATE_ROUND_OVER, GAME_STATE_ROUND_OVER},
        {GAME_STATE_TEAM_POINT, GAME_STATE_TEAM_POINT},
        {GAME_STATE_GAME_OVER, GAME_STATE_GAME_OVER},
        {GAME_STATE_FACEOFF, GAME_STATE_NONE},
    };
    for (const case_t& c : cases) {
        engine->game_state = c.state;
        engine->game_pause_time = 4;
        engine->game_round = 2;
        engine->game_clock = 50;
        // Three of the four seconds leave 1, so no state may have ended yet.
        seconds(3);
        EXPECT_EQ(engine->game_pause_time, 1) << c.state;
        EXPECT_EQ(engine->game_state, c.state) << c.state;
        // One of these ten seconds brings the pause to 0 and the other nine must leave it there.
        // The round, team-point and game-over states wait at 0 until the server sends the next
        // state.
        const std::string out = seconds(10);
        EXPECT_EQ(engine->game_state, c.state_after) << c.state;
        EXPECT_EQ(engine->game_pause_time, 0) << c.state;
        EXPECT_EQ(engine->game_round, 2) << c.state;
        EXPECT_EQ(out.find("Starting"), std::string::npos) << c.state;  // restarts are the server's
    }

    // The round end is the server's too: the client's clock just runs on.
    engine->game_state = GAME_STATE_NONE;
    engine->game_clock = 1;
    // From 1 the clock passes 0 without stopping: 1 - 3 = -2, and the state stays as it was.
    seconds(3);
    EXPECT_EQ(engine->game_state, GAME_STATE_NONE);
    EXPECT_EQ(engine->game_clock, -2);
}

namespace {

// The lines of a run that show the match's course: the engine's own and the
// entry points the script host announces.
std::vector<std::string> course_of(const std::string& out)
{
    const std::string banner = "Script Function: void ";
    std::istringstream in(out);
    std::vector<std::string> kept;
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 tests whether the line starts with the text. The banner and the
        // last two characters are cut off, which leaves the bare name, such as "_start_play", that
        // the expected lists use.
        if (line.rfind(banner, 0) == 0)
            kept.push_back(line.substr(banner.size(), line.size() - banner.size() - 2));
        else if (line.rfind("Starting ", 0) == 0 || line.rfind("TEAM POINT", 0) == 0 || line.rfind("Goal scored", 0) == 0)
            kept.push_back(line);
    }
    return kept;
}

}  // namespace

TEST_F(match_flow, the_default_mod_plays_a_whole_game_on_the_server)
{
    // The host opens empty because begin() loads the mod named in engine->mod, so its _initialize
    // belongs to the recorded course.
    open_scripting("");
    engine->mod = "default";
    std::string out = console([&] { engine->begin(); });
    ASSERT_EQ(engine->teams.size(), 2u) << out;
    ASSERT_EQ(engine->nets.size(), 2u);
    ASSERT_FALSE(engine->positions.empty());
    team* home = engine->teams[0];
    net* away_net = nullptr;
    // The away net is found by its team and not by its position in the list, so the order in which
    // the mod builds its nets does not matter.
    for (net* n : engine->nets)
        if (n->team && n->team != home) away_net = n;
    ASSERT_NE(away_net, nullptr);
    int goals_index = -1;
    // The loop runs to the end, so the last "G" wins, the same one the team-point action credits.
    for (std::size_t i = 0; i < engine->statistics.size(); ++i)
        if (engine->statistics[i]->abbreviation == L"G") goals_index = static_cast<int>(i);
    ASSERT_GE(goals_index, 0);

    client* ann = engine->create_client();
    ann->name = "Ann";
    out += console([&] { engine->request_enter_gameplay(ann, home->id, engine->positions[0]->id); });
    ASSERT_NE(ann->player, nullptr);
    // The pointer to the skater cannot be kept, since restarts rebuild it; the id is what must
    // last.
    const int32_t skater_id = ann->player->id;

    // Four passes of the loop a second; every round's clock is cut to three
    // seconds, the pauses keep their real lengths.
    struct phase_t {
        int state, round;
    };
    // The list starts with the opening phase, so back() is valid from the first pass and an entry
    // is added on changes alone.
    std::vector<phase_t> phases = {{engine->game_state, engine->game_round}};
    bool scored = false, skater_kept = true, winner_seen = false;
    // Stays at -1 if the game never ends with a home win, which cannot pass for a goal count.
    float goals_at_game_over = -1;
    // 2000 passes of 250 ms are 500 seconds of fake time, a limit that makes a match which gets
    // stuck fail instead of hanging.
    for (int pass = 0; pass < 2000; ++pass) {
        // The clock is cut during play alone. After a goal the round resumes with what is left, as
        // that is already 3 or less.
        if (engine->game_state == GAME_STATE_NONE && engine->game_clock > 3) engine->game_clock = 3;
        // One goal in round 1 is enough: home leads 1-0 to the end, so round 3 closes the game
        // without overtime.
        if (!scored && engine->game_round == 1 && engine->game_state == GAME_STATE_NONE) {
            ASSERT_FALSE(engine->active_objects.empty());  // the mod's puck
            active_object* puck = engine->active_objects.front();
            puck->toucher_1 = ann->id;
            out += console([&] { engine->trigger_goal(puck, away_net); });
            scored = true;
        }
        fake_now += 250;
        out += console([&] {
            // The queue runs after the processing, so the goal's action and those the clock raised
            // are applied within the same pass.
            engine->loop_processing();
            engine->loop_game_actions();
        });
        // Until the new game frees her place, every restart rebuilds Ann's
        // skater under the same id.
        if (ann->team && !(ann->player && ann->player->id == skater_id)) skater_kept = false;
        // The winner and the goals have to be read while the game-over state lasts, because the
        // new game clears both.
        if (engine->game_state == GAME_STATE_GAME_OVER && !winner_seen) {
            winner_seen = engine->winning_team == home;
            goals_at_game_over = ann->get_stat(goals_index);
        }
        const phase_t now{engine->game_state, engine->game_round};
        if (now.state != phases.back().state || now.round != phases.back().round) phases.push_back(now);
        // The match starts and ends in state 0, round 0; more than one recorded phase tells the
        // new game from the opening one.
        if (phases.size() > 1 && now.state == GAME_STATE_NONE && now.round == 0) break;
    }

    std::vector<std::string> states;
    for (const phase_t& p : phases) states.push_back(std::to_string(p.state) + "/" + std::to_string(p.round));
    // Each entry is state/round. The warm-up ends in 2/0; round 1 is broken by the goal (3/1),
    // resumes and ends in 2/1; round 2 ends in 2/2, and round 3 goes to game over, 4/3, before the
    // new game.
    const std::vector<std::string> expected_states = {"0/0", "2/0", "0/1", "3/1", "0/1", "2/1",
                                                      "0/2", "2/2", "0/3", "4/3", "0/0"};
    EXPECT_EQ(states, expected_states);

    const std::vector<std::string> new_game = {"Starting new game...", "_start_game", "Starting new round...",
                                               "_start_round",         "Starting play...", "_start_play"};
    const std::vector<std::string> new_round = {"Starting new round...", "_start_round", "Starting play...",
                                                "_start_play"};
    std::vector<std::string> expected = {"_initialize"};
    auto add = [&expected](const std::vector<std::string>& lines) {
        expected.insert(expected.end(), lines.begin(), lines.end());
    };
    add(new_game);
    add({"_end_round"});  // warm-up over
    add(new_round);
    // After the goal play starts again without _start_round, since the same round goes on.
    add({"Goal scored by Ann", "TEAM POINT GAME ACTION " + std::to_string(ann->id) + " 0 0", "_team_point",
         "Starting play...", "_start_play", "_end_round"});
    add(new_round);
    add({"_end_round"});
    add(new_round);
    add({"_end_round", "_end_game"});
    add(new_game);
    EXPECT_EQ(course_of(out), expected);

    EXPECT_TRUE(winner_seen);
    EXPECT_EQ(goals_at_game_over, 1.0f);
    EXPECT_TRUE(skater_kept);
    // The new game frees every place and clears the statistics.
    EXPECT_EQ(ann->team, nullptr);
    EXPECT_EQ(ann->player, nullptr);
    EXPECT_EQ(ann->get_stat(goals_index), 0.0f);
    EXPECT_EQ(home->score, 0);
    // These are looked for in the full output, because course_of() drops such lines and the
    // comparison above would not show them.
    EXPECT_EQ(out.find("An exception"), std::string::npos);
    EXPECT_EQ(out.find("The script must have"), std::string::npos);
}

// A match starts its first game once: the mod's start of a game runs once,
// its notice is shown once, and the bots it makes are made once (after the
// local user, who is client 1).
TEST_F(match_flow, a_match_start_starts_one_game)
{
    app.network_type = match_role::local;
    open_scripting("");
    engine->mod = "default";
    // begin() runs inside the capture, so whatever starts the first game, or starts it twice, is
    // in this text.
    const std::string out = console([&] { ASSERT_TRUE(engine->begin()); });
    int calls = 0;
    // The comparison gives 0 or 1, so the sum is the number of times the entry point ran.
    for (const std::string& line : course_of(out)) calls += line == "_start_game";
    EXPECT_EQ(calls, 1);
    int notices = 0;
    for (const std::wstring& line : engine->chat_lines) notices += line.find(L"A new game begins") != std::wstring::npos;
    EXPECT_EQ(notices, 1);
    ASSERT_NE(engine->local_client, nullptr);
    EXPECT_EQ(engine->local_client->id, 1);
    int bots = 0;
    for (const client* c : engine->clients) bots += c->is_bot && c->player;
    EXPECT_EQ(bots, 11);
    // Eleven bots and the local user make twelve, so no client is left over without being one of
    // them.
    EXPECT_EQ(engine->clients.size(), 12u);
    // The match's end takes the mod's bots with it.
    console([&] { engine->deinitialize(); });
    EXPECT_TRUE(engine->bots.empty());
}

// The default mod's bots play at the level the user chose in the Options
// screen (the default, 2, would not show that it is read).
TEST_F(match_flow, the_default_mods_bots_play_at_the_chosen_level)
{
    app.network_type = match_role::local;
    // The level has to be set before begin(), because the bots are made during it.
    app.bot_skill = 1;
    open_scripting("");
    engine->mod = "default";
    console([&] { ASSERT_TRUE(engine->begin()); });
    // The number is checked first, since the loop below would also pass with no bots at all.
    ASSERT_EQ(engine->bots.size(), 11u);
    for (const bot* b : engine->bots) EXPECT_EQ(b->skill, 1) << b->client->name;
    console([&] { engine->deinitialize(); });
}

// A mod that does not compile still starts the match, but the match says
// why it is empty, on the console and for the window part.
TEST_F(match_flow, a_broken_mod_is_named_with_its_file)
{
    app.network_type = match_role::local;
    open_scripting("");
    engine->mod = "test_compile_error";
    // begin() returns true even though the script does not compile; the failure is reported by
    // text alone.
    const std::string out = console([&] { ASSERT_TRUE(engine->begin()); });
    const std::string said =
        "The mod \"test_compile_error\" could not be loaded: data/mods/test_compile_error/mod.as has errors "
        "(listed in the chat and on the console).";
    // The window part reads the sentence from mod_problem, so it has to match the console line
    // word for word.
    EXPECT_EQ(engine->mod_problem, said);
    EXPECT_NE(out.find(said + "\n"), std::string::npos) << out;
}

// The default mod's out-of-play rule: a puck that leaves the rink stops play,
// and the faceoff countdown restarts it with a new puck at centre ice; a puck
// anywhere inside the boards, however tight in a corner, plays on.
TEST_F(match_flow, the_default_mod_restarts_play_when_the_puck_leaves_the_rink)
{
    open_scripting("");
    engine->mod = "default";
    std::string out = console([&] { engine->begin(); });
    ASSERT_FALSE(engine->active_objects.empty()) << out;

    struct case_t {
        const char* where;
        // The corner rows start at the arc's centre and go out at 45 degrees, where both parts are
        // the distance times 0.7071. At 166 that is 90 + 117.4 = 207.4 and 430 + 117.4 = 547.4,
        // inside the radius of 170. At 200 it is 231.4 and 571.4, past the arc yet within the 260
        // by 600 rectangle.
        float x, y, z;
        // The limit leaves some room at the edge: 171.6 from a corner's centre, 1.6 past the arc,
        // is still in play, while 176 is out. Height alone does not decide at 120 over the ice,
        // but at 2500 it does.
        bool out_of_play;
    };
    // The rink is 520 wide and 1200 long, its corners arcs of radius 170
    // about (+-90, +-430); boards 16 thick and glass 12 thick stand on its
    // edge.
    const case_t cases[] = {
        {"against the side boards", 257.0f, 0.5f, 0.0f, false},
        {"against the end boards behind a net", 10.0f, 0.5f, -597.0f, false},
        {"deep in a corner against the arc", 90.0f + 166.0f * 0.7071f, 0.5f, 430.0f + 166.0f * 0.7071f, false},
        {"beyond the side glass", -300.0f, 0.5f, 200.0f, true},
        {"beyond the end boards", 0.0f, 0.5f, 640.0f, true},
        {"outside a corner arc, inside the rink's rectangle", -(90.0f + 200.0f * 0.7071f), 0.5f,
         -(430.0f + 200.0f * 0.7071f), true},
        {"flying high over the side glass", 300.0f, 300.0f, -100.0f, true},
        // Places out of every skater's reach that are still over or beside
        // the boards: the glass (40 high on the 26-high boards, 12 thick)
        // and the boards' top outside it.
        {"resting on top of the side glass", 266.0f, 66.6f, -100.0f, true},
        {"resting on top of the end glass", -40.0f, 66.6f, 606.0f, true},
        {"resting on top of a corner's glass", 90.0f + 176.0f * 0.7071f, 66.6f, -(430.0f + 176.0f * 0.7071f), true},
        {"on the side boards' top outside the glass", -274.0f, 26.6f, 50.0f, true},
        {"on the floor just behind the side boards", 280.0f, 0.5f, 0.0f, true},
        // Pressed into the boards, out of every stick's reach (a bots'
        // match stood still with the puck at x 265).
        {"stuck inside the side boards", 265.0f, 0.5f, -329.0f, true},
        {"stuck inside the end boards", -30.0f, 0.5f, -606.0f, true},
        {"stuck inside a corner's boards", -(90.0f + 176.0f * 0.7071f), 0.5f, 430.0f + 176.0f * 0.7071f, true},
        {"against the side boards, pressed in a little", -259.5f, 0.5f, 300.0f, false},
        {"against a corner's arc, pressed in a little", 90.0f + 171.6f * 0.7071f, 0.5f, -(430.0f + 171.6f * 0.7071f),
         false},
        {"lifted high over the ice by the side glass", 250.0f, 120.0f, 0.0f, false},
        // Flung far up out of a scramble, above the volumes beside the rink.
        {"flung far up over centre ice", 0.0f, 2500.0f, 0.0f, true},
        {"flung far up and out over the end boards", -150.0f, 2500.0f, -900.0f, true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case begins in running play, with the puck left by the case before: the same one
        // after an in-play case, a new one after a restart.
        engine->game_state = GAME_STATE_NONE;
        engine->game_pause_time = 0;
        ASSERT_FALSE(engine->active_objects.empty());
        active_object* puck = engine->active_objects.front();
        // The restart replaces the puck, so this pointer must not be used after it. The id is kept
        // to show that a different puck was dropped.
        const int32_t puck_id = puck->id;
        dBodyID body = puck->_physics_object->body;
        puck->_physics_object->set_position(c.x, c.y, c.z);
        // Speed and spin are cleared so that the puck stays near the chosen place and does not
        // carry motion over from the case before.
        dBodySetLinearVel(body, 0, 0, 0);
        dBodySetAngularVel(body, 0, 0, 0);
        out = console([&] {
            // Objects and physics take five steps without the clock, so a faceoff countdown that
            // starts here is still at its full length afterwards.
            for (int i = 0; i < 5; ++i) {
                engine->process_active_objects();
                match.physics->process();
            }
        });
        EXPECT_EQ(out.find("The script must have"), std::string::npos) << out;
        if (!c.out_of_play) {
            EXPECT_EQ(engine->game_state, GAME_STATE_NONE);
            continue;
        }
        ASSERT_EQ(engine->game_state, GAME_STATE_FACEOFF);
        EXPECT_GT(engine->game_pause_time, 0);
        // Further touches during the stoppage change nothing.
        const int32_t pause = engine->game_pause_time;
        // The puck still lies out of play, so the rule meets it again; setting the pause anew each
        // time would put off the faceoff.
        console([&] {
            engine->process_active_objects();
            match.physics->process();
        });
        EXPECT_EQ(engine->game_pause_time, pause);

        // Exactly the length of the countdown passes, so play must resume on its last second.
        out = seconds(pause);
        EXPECT_EQ(engine->game_state, GAME_STATE_NONE);
        EXPECT_NE(out.find("Starting play..."), std::string::npos);
        ASSERT_FALSE(engine->active_objects.empty());
        active_object* dropped = engine->active_objects.front();
        EXPECT_NE(dropped->id, puck_id);
        // The two horizontal coordinates are compared. The clock alone ran since the drop, with no
        // physics step, so the new puck has not yet moved.
        const dReal* p = dBodyGetPosition(dropped->_physics_object->body);
        EXPECT_NEAR(p[0], 0.0, 1.0);
        EXPECT_NEAR(p[2], 0.0, 1.0);
    }
}
