// The bot brain on a real rink-sized sheet with two nets: a goalie holds its
// crease facing the puck and works its way back across onto its spot, a
// forward skates the puck toward the opposing net
// and shoots hard once it is on the blade, a bot on the wrong side of the
// puck goes around it and plays it on, never back toward its own end, a bot
// far behind it gets there without sliding past, a team mate comes to a
// puck the chaser has not reached, the team mate a fast puck slides toward
// goes for it while a carried puck stays its carrier's, more team mates come
// to a puck no stick plays the longer it lies, a bot brakes rather than run
// into a skater just ahead, and a match repeats itself for the same seed.

#include <algorithm>
#include <cmath>
#include <string>

#include "objects/active_object.h"
#include "objects/net.h"
#include "skater/bot_brain.h"
#include "skater/bot_pilot.h"
#include "skater/bot_view.h"
#include "skater_fixture.h"

namespace {

constexpr float PI_F = 3.1415927f;
constexpr float GOAL_LINE = 515.0f;

class bot_brains : public skater_fixture {
public:
    team* home = nullptr;
    team* away = nullptr;
    active_object* puck = nullptr;

    // Two teams facing each other across centre ice, each net on its goal
    // line opening toward centre ice; home defends -z.
    void start_rink()
    {
        start_match(match_role::local, 2, 0);
        engine_instance& e = engine();
        e.set_map_size(520, 1200);
        home = e.teams[0];
        away = e.teams[1];
        home->set_spawn(0, 10, 0, 0);
        away->set_spawn(0, 10, 0, PI_F);
        e.create_net_square(0, 0, -GOAL_LINE, 46, 30, 28, 1, 0)->set_team(home);
        e.create_net_square(0, 0, GOAL_LINE, 46, 30, 28, 1, PI_F)->set_team(away);
    }

    // A place `distance` behind centre ice for the team facing +z.
    position* place(float x, float z)
    {
        position* p = engine().create_position();
        p->set_spawn(std::sqrt(x * x + z * z), std::atan2(x, z));
        return p;
    }

    player* bot_at(team* t, position* p, int level)
    {
        testing::internal::CaptureStdout();
        bot* b = engine().create_bot("Bot", t, p);
        testing::internal::GetCapturedStdout();
        b->set_skill(level);
        return b->client->player;
    }

    void put_puck(float x, float z)
    {
        if (!puck) puck = engine().create_active_puck(x, 0.45f, z, 2, 1, 0.05f);
        puck->_physics_object->set_position(x, 0.45f, z);
        dBodySetLinearVel(puck->_physics_object->body, 0, 0, 0);
        dBodySetAngularVel(puck->_physics_object->body, 0, 0, 0);
    }

    // A fresh match for the next case of a table.
    void restart()
    {
        TearDown();
        SetUp();
        puck = nullptr;
    }

    // One step as the main loop runs it: skaters, play objects, physics.
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            app.engine->process_players();
            app.engine->process_active_objects();
            physics->process();
        }
    }

    // Match seconds: the loop takes a step every 8 ms.
    static int steps_for(double match_seconds) { return static_cast<int>(match_seconds * 125.0); }

    std::array<double, 3> puck_at() const { return position_of(puck->_physics_object); }

    // Radians between the skater's heading and the way to the puck.
    double off_the_puck(player* p) const
    {
        const auto at = position_of(p->body);
        double off = std::atan2(puck_at()[0] - at[0], puck_at()[2] - at[2]) - heading_of(p);
        while (off > PI_F) off -= 2 * PI_F;
        while (off < -PI_F) off += 2 * PI_F;
        return off;
    }

    // A forward (its faceoff place is centre ice) whose skater starts at
    // (x, z) facing `heading`.
    player* forward_at(team* t, float x, float z, float heading, int level = 2)
    {
        const float yaw = t->spawn_yaw;
        t->set_spawn(x, 10, z, heading);
        player* p = bot_at(t, place(0, 0), level);
        t->set_spawn(0, 10, 0, yaw);
        return p;
    }

    // A forward at (x, z) facing `heading` that has stood still for a
    // second with its stick swung out to its side, as it carries (its brain
    // off, a person's inputs, meanwhile), and a puck put `ahead` units
    // beyond the blade's face; its brain is on again when this returns.
    player* carrier_at(float x, float z, float heading, float ahead)
    {
        player* forward = forward_at(home, x, z, heading);
        bot_view view;
        if (!view.gather(engine(), *forward)) return nullptr;
        forward->_client->is_bot = false;
        forward->input.stick_yaw = view.carry_yaw;
        step(steps_for(1.0));
        if (!view.gather(engine(), *forward)) return nullptr;
        const float rx = std::cos(view.heading), rz = -std::sin(view.heading);
        const float hx = std::sin(view.heading), hz = std::cos(view.heading);
        const float forward_of_body = view.carry_forward + ahead;
        put_puck(view.x + hx * forward_of_body + rx * view.carry_side,
                 view.z + hz * forward_of_body + rz * view.carry_side);
        forward->_client->is_bot = true;
        return forward;
    }
};

}  // namespace

TEST_F(bot_brains, faceoff_places_give_the_roles)
{
    start_rink();
    player* p = bot_at(home, place(0, -GOAL_LINE + 20), 2);
    bot_view view;
    ASSERT_TRUE(view.gather(engine(), *p));
    struct role_case {
        const char* what;
        float x, z;
        int32_t role;
        float side;
    };
    const role_case cases[] = {
        {"in the own crease", 0, -495, BOT_ROLE_GOALIE, 0},
        {"left of the own blue line", -90, -190, BOT_ROLE_DEFENDER, -1},
        {"right of the own blue line", 90, -190, BOT_ROLE_DEFENDER, 1},
        {"a wing at centre ice", -110, -40, BOT_ROLE_FORWARD, -1},
        {"the centre", 0, -22, BOT_ROLE_FORWARD, 0},
    };
    for (const role_case& c : cases) {
        float side = 9;
        EXPECT_EQ(bot_brain::role_for_place(view, c.x, c.z, &side), c.role) << c.what;
        EXPECT_EQ(side, c.side) << c.what;
    }
}

TEST_F(bot_brains, a_goalie_stays_in_its_crease_and_turns_toward_the_puck)
{
    start_rink();
    player* keeper = bot_at(home, place(0, -GOAL_LINE + 20), 2);
    ASSERT_NE(keeper, nullptr);
    struct puck_case {
        const char* what;
        float x, z;
    };
    const puck_case cases[] = {
        {"straight out", 0, -300},
        {"from the left", -160, -400},
        {"from the right", 170, -380},
        {"close on the right", 60, -440},
    };
    put_puck(0, 0);
    step(steps_for(1.0));
    for (const puck_case& c : cases) {
        put_puck(c.x, c.z);
        step(steps_for(3.0));
        const auto at = position_of(keeper->body);
        const double in_front = at[2] + GOAL_LINE;
        EXPECT_GT(in_front, 0.0) << c.what;
        EXPECT_LT(in_front, 50.0) << c.what;
        EXPECT_LT(std::fabs(at[0]), 30.0) << c.what;
        // Toward the puck where it is now: a puck within reach may have
        // been knocked away by the goalie's stick.
        EXPECT_LT(std::fabs(off_the_puck(keeper)), 0.3) << c.what;
        EXPECT_FALSE(keeper->fallen) << c.what;
    }
}

TEST_F(bot_brains, a_goalie_off_to_the_side_of_its_crease_works_back_across)
{
    // Facing the puck square, a goalie can only skate toward it and back:
    // one standing a post's width to the side of its spot stayed there for
    // seconds, half the mouth open. With the puck up the ice there is time
    // to work back across.
    struct side_case {
        const char* what;
        float x;  // where the goalie starts, along its goal line
        float puck_x, puck_z;
    };
    const side_case cases[] = {
        {"right of the spot, the puck straight out", 32, 0, 0},
        {"left of the spot, the puck straight out", -34, 0, 0},
        {"right of the spot, the puck out on the left", 30, -150, -50},
    };
    for (const side_case& c : cases) {
        start_rink();
        player* keeper = bot_at(home, place(c.x, -GOAL_LINE + 20), 2);
        ASSERT_NE(keeper, nullptr);
        put_puck(c.puck_x, c.puck_z);
        step(steps_for(8.0));
        const auto at = position_of(keeper->body);
        // Its spot shifts a quarter of the puck's way across, at most 13.8.
        const double spot = std::clamp(0.25 * c.puck_x, -13.8, 13.8);
        EXPECT_LT(std::fabs(at[0] - spot), 10.0) << c.what;
        EXPECT_GT(at[2] + GOAL_LINE, 0.0) << c.what;
        EXPECT_LT(at[2] + GOAL_LINE, 50.0) << c.what;
        EXPECT_LT(std::fabs(off_the_puck(keeper)), 0.3) << c.what;
        EXPECT_FALSE(keeper->fallen) << c.what;
        restart();
    }
}

TEST_F(bot_brains, a_goalie_leaves_a_puck_beside_it_alone)
{
    // A still puck beside the goalie, level with it or between it and the
    // goal line: a blade swung at it knocks it toward the net, so the goalie
    // keeps its stick off it (the skaters' job to clear it).
    struct beside_case {
        const char* what;
        float x, dz;  // dz: in front of the goal line
    };
    const beside_case cases[] = {
        {"by the left post", -30, 8},
        {"by the right post", 30, 8},
        {"level with it on the right", 42, 20},
    };
    for (const beside_case& c : cases) {
        start_rink();
        player* keeper = bot_at(home, place(0, -GOAL_LINE + 20), 2);
        ASSERT_NE(keeper, nullptr);
        put_puck(0, 0);
        step(steps_for(1.5));
        put_puck(c.x, -GOAL_LINE + c.dz);
        bool touched = false;
        for (int i = 0; i < steps_for(3.0); ++i) {
            step();
            touched = touched || (puck->stick_touching && puck->last_stick_id == keeper->_client->id);
        }
        EXPECT_FALSE(touched) << c.what;
        EXPECT_GT(puck_at()[2], -GOAL_LINE) << c.what << ": the puck went in";
        restart();
    }
}

TEST_F(bot_brains, a_forward_with_the_puck_in_front_skates_it_toward_the_opposing_net)
{
    struct carry_case {
        const char* what;
        float x, z, heading;
    };
    const carry_case cases[] = {
        {"facing the net", 0, -200, 0},
        {"on the left, turned in a little", -120, -150, 0.25f},
        {"on the right, turned in a little", 120, -250, -0.3f},
    };
    for (const carry_case& c : cases) {
        start_rink();
        // The puck just in front of the blade's face.
        player* forward = carrier_at(c.x, c.z, c.heading, 0.0f);
        ASSERT_NE(forward, nullptr) << c.what;
        const double start_to_net = std::hypot(puck_at()[0], GOAL_LINE - puck_at()[2]);
        step(steps_for(7.0));
        const auto at = puck_at();
        const double to_net = std::hypot(at[0], GOAL_LINE - at[2]);
        EXPECT_LT(to_net, start_to_net - 250.0) << c.what;
        EXPECT_EQ(puck->toucher_1, forward->_client->id) << c.what;
        EXPECT_FALSE(forward->fallen) << c.what;
        restart();
    }
}

TEST_F(bot_brains, a_forward_in_range_shoots_only_with_the_puck_on_its_blade)
{
    // The puck lies a little ahead of the blade's face, inside the loose
    // window in which the bot counts it as carried but not on the blade.
    // A sweep started then may swing at air or dribble the puck away (in
    // matches a quarter of the shots left under 1000 units/s): the bot
    // first skates onto it, then shoots, and the shot is hard.
    struct shot_case {
        const char* what;
        float x, z, heading;
    };
    const shot_case cases[] = {
        {"in the slot", 0, 250, 0},
        {"on the left, turned in", -70, 230, 0.3f},
        {"on the right, turned in", 70, 240, -0.3f},
    };
    for (const shot_case& c : cases) {
        start_rink();
        player* forward = carrier_at(c.x, c.z, c.heading, 12.0f);
        ASSERT_NE(forward, nullptr) << c.what;
        const bot* brain_of = nullptr;
        for (const bot* b : engine().bots)
            if (b->client && b->client->player == forward) brain_of = b;
        ASSERT_NE(brain_of, nullptr);
        bool shot = false;
        int touched_at = -1000, shot_at = -1;
        for (int i = 0; i < steps_for(6.0) && !shot; ++i) {
            step();
            if (puck->stick_touching && puck->last_stick_id == forward->_client->id) touched_at = i;
            shot = brain_of->brain.shot_steps > 0;
            if (shot) shot_at = i;
        }
        ASSERT_TRUE(shot) << c.what;
        // The sweep starts with the blade on the puck, or just off it.
        EXPECT_LE(shot_at - touched_at, 10) << c.what;
        double fastest = 0.0;
        for (int i = 0; i < 40; ++i) {
            step();
            const dReal* v = dBodyGetLinearVel(puck->_physics_object->body);
            fastest = std::max(fastest, std::hypot(v[0], v[2]));
        }
        EXPECT_GT(fastest, 2000.0) << c.what;
        EXPECT_EQ(puck->toucher_1, forward->_client->id) << c.what;
        restart();
    }
}

TEST_F(bot_brains, a_bot_beyond_the_puck_goes_around_it_not_through_it)
{
    // The bot stands between the puck and the net it attacks, facing the
    // puck: skating straight at it would push it back toward its own net.
    // It goes round and plays the puck on, up the ice or across it, never
    // back toward its own end.
    struct around_case {
        const char* what;
        float dx, dz;  // the bot from the puck
    };
    const around_case cases[] = {
        {"straight beyond", 0, 110},
        {"beyond on the left", -80, 80},
        {"beyond on the right", 80, 90},
        {"level with it on the right", 110, 0},
    };
    const float puck_x = 0, puck_z = -100;
    for (const around_case& c : cases) {
        start_rink();
        const float bx = puck_x + c.dx, bz = puck_z + c.dz;
        player* forward = forward_at(home, bx, bz, std::atan2(puck_x - bx, puck_z - bz));
        step(20);
        put_puck(puck_x, puck_z);
        int touched_at = -1;
        for (int i = 0; i < steps_for(15.0) && touched_at < 0; ++i) {
            step();
            if (puck->stick_touching && puck->last_stick_id == forward->_client->id) touched_at = i;
            // Never pushed back toward the own net on the way round.
            ASSERT_GT(puck_at()[2], puck_z - 10.0) << c.what << " step " << i;
        }
        ASSERT_GE(touched_at, 0) << c.what;
        step(steps_for(1.0));
        const dReal* v = dBodyGetLinearVel(puck->_physics_object->body);
        EXPECT_GT(puck_at()[2], puck_z - 30.0) << c.what;
        EXPECT_GT(v[2], -300.0) << c.what;  // not sliding back down the ice
        restart();
    }
}

TEST_F(bot_brains, a_bot_coming_from_far_behind_the_puck_reaches_it_without_sliding_past)
{
    // A long run up to a still puck, at each level. A skater that keeps its
    // top speed until near the puck and then brakes for a point short of
    // it crawls the last stretch, or comes in too fast to turn onto the
    // puck and slides past it: the faster the skater, the later the touch.
    // Slanting in, a skater fast and a little off the line to the spot it
    // sweeps from must not steer for a point just in front of it: it turns
    // across the line and swings to and fro (such run-ups took 11 to 15 s).
    // Coming level with the puck beside it is how a sweep from the side
    // begins; a body well past the puck before the blade met it slid by.
    struct run_case {
        const char* what;
        int level;
        float x, z;             // where the bot starts
        float heading;          // and the way it faces
        double within_seconds;  // the stick is on the puck by then
    };
    const run_case cases[] = {
        {"level 1, straight behind", 1, 0, -450, 0.0f, 7.0},
        {"level 2, straight behind", 2, 0, -450, 0.0f, 6.5},
        {"level 3, straight behind", 3, 0, -450, 0.0f, 6.5},
        {"level 3, off to the left", 3, -150, -450, 0.0f, 7.5},
        {"level 3, off to the right", 3, 150, -450, 0.0f, 7.5},
        {"level 2, slanting in, turned right", 2, -30, -380, 1.2f, 6.0},
        {"level 2, slanting in, turned left", 2, -100, -380, -1.2f, 6.0},
        {"level 2, far back, turned right", 2, -60, -450, 0.6f, 7.0},
        {"level 2, far back on the left", 2, -100, -450, -0.6f, 7.0},
    };
    const float puck_x = 0, puck_z = -100;
    for (const run_case& c : cases) {
        start_rink();
        player* forward = forward_at(home, c.x, c.z, c.heading, c.level);
        step(20);
        put_puck(puck_x, puck_z);
        bool touched = false, passed = false;
        double top = 0.0;
        for (int i = 0; i < steps_for(c.within_seconds) && !touched; ++i) {
            step();
            top = std::max(top, static_cast<double>(forward->forward_speed));
            touched = puck->stick_touching && puck->last_stick_id == forward->_client->id;
            if (!touched) passed = passed || position_of(forward->body)[2] > puck_at()[2] + 40.0;
        }
        EXPECT_TRUE(touched) << c.what << ": body at " << position_of(forward->body)[0] << ", "
                             << position_of(forward->body)[2];
        EXPECT_FALSE(passed) << c.what;
        EXPECT_GT(top, 0.6 * forward->max_speed) << c.what;  // it did skate fast on the way
        restart();
    }
}

TEST_F(bot_brains, the_team_mate_a_fast_loose_puck_slides_toward_goes_for_it)
{
    // The puck slides fast up the ice between two team mates: it is nearer
    // the one it has just passed, but the one it is sliding toward is the
    // one to go for it.
    start_rink();
    player* passed = forward_at(home, 60, 0, 0.0f);
    player* ahead = forward_at(home, 60, 400, PI_F);
    step(20);
    put_puck(0, 100);
    dBodySetLinearVel(puck->_physics_object->body, 0, 0, 1200);
    step(3);
    ASSERT_NE(passed->_client->bot, nullptr);
    ASSERT_NE(ahead->_client->bot, nullptr);
    EXPECT_FALSE(passed->_client->bot->brain.chasing);
    EXPECT_TRUE(ahead->_client->bot->brain.chasing);
}

TEST_F(bot_brains, a_puck_carried_fast_up_the_ice_stays_its_carriers)
{
    // Led like a loose puck, a carried one would be claimed where it slides
    // to, by the team mate waiting up the ice, and taken off the carrier.
    start_rink();
    player* mate = forward_at(home, 40, 330, PI_F);
    player* carrier = carrier_at(0, 0, 0.0f, 0.0f);
    ASSERT_NE(carrier, nullptr);
    dBodySetLinearVel(carrier->body->body, 0, 0, 900);
    dBodySetLinearVel(puck->_physics_object->body, 0, 0, 900);
    step(3);
    ASSERT_NE(mate->_client->bot, nullptr);
    EXPECT_TRUE(carrier->_client->bot->brain.chasing);
    EXPECT_FALSE(mate->_client->bot->brain.chasing);
}

TEST_F(bot_brains, a_puck_no_stick_plays_draws_more_team_mates_in_the_longer_it_lies)
{
    // Skaters of the team stand by a still puck and do not play it
    // (people's skaters, their controls let go). A bot that is not the
    // nearest leaves the puck to them at first and comes in once no stick
    // has been on it for a while, the later the more of them are nearer; a
    // bot from across the rink never does, nor an easy (level 1) one. (The
    // bots' own count of how long the puck has lain loose is set, so that
    // they have not moved off to their places meanwhile.)
    struct lie_case {
        int nearer;          // standing skaters nearer the puck than the bot
        double loose;        // seconds since a stick was last on the puck
        int level;           // the bot's
        bool goes;
    };
    const lie_case cases[] = {
        {1, 2.0, 2, false},
        {1, 3.0, 2, true},
        {2, 3.0, 2, false},
        {2, 5.0, 3, true},
        {1, 5.0, 1, false},
    };
    // Where they stand, facing the puck with it short of their blades.
    const float stand[][3] = {{160, 250, PI_F}, {200, 215, -0.5f * PI_F}};
    for (const lie_case& c : cases) {
        const std::string what = std::to_string(c.nearer) + " nearer, loose " + std::to_string(c.loose) +
                                 " s, level " + std::to_string(c.level);
        start_rink();
        for (int i = 0; i < c.nearer; ++i) {
            player* p = forward_at(home, stand[i][0], stand[i][1], stand[i][2]);
            ASSERT_NE(p->_client->bot, nullptr);
            p->_client->is_bot = false;
        }
        player* mate = forward_at(home, 60, 150, 0.0f, c.level);
        player* far = forward_at(home, -200, -450, 0.0f);
        ASSERT_NE(mate->_client->bot, nullptr);
        ASSERT_NE(far->_client->bot, nullptr);
        put_puck(160, 215);
        step(3);
        for (player* p : {mate, far}) p->_client->bot->brain.loose_steps = steps_for(c.loose);
        step();
        ASSERT_FALSE(puck->stick_touching) << what;  // the case holds only for a puck left alone
        EXPECT_EQ(mate->_client->bot->brain.chasing, c.goes) << what;
        EXPECT_FALSE(far->_client->bot->brain.chasing) << what;
        restart();
    }
}

TEST(bot_pilot_brakes, rather_than_run_into_a_skater_close_ahead)
{
    // The bot skates up the ice at (0, 0) toward a point far ahead; another
    // skater is somewhere near its path.
    struct ahead_case {
        const char* what;
        float own_speed;
        float other_x, other_z, other_vz;
        bool brakes;
    };
    const ahead_case cases[] = {
        {"standing just ahead", 800, 0, 40, 0, true},
        {"standing just ahead, a little aside", 800, 20, 45, 0, true},
        {"standing ahead, clear to the side", 800, 40, 40, 0, false},
        {"standing farther ahead", 800, 0, 100, 0, false},
        {"just ahead, skating away as fast", 800, 0, 40, 800, false},
        {"just behind", 800, 0, -40, 0, false},
        {"standing just ahead, the bot slow", 200, 0, 40, 0, false},
    };
    for (const ahead_case& c : cases) {
        bot_view view;
        view.half_width = 260;
        view.half_length = 600;
        view.forward_speed = c.own_speed;
        view.vz = c.own_speed;
        view.skater_count = 1;
        view.skaters[0].x = c.other_x;
        view.skaters[0].z = c.other_z;
        view.skaters[0].vz = c.other_vz;
        skater_input out;
        bot_pilot::go_to(view, 0, 500, 1000, false, false, out);
        EXPECT_EQ(out.move == MOVEMENT_STATE_STOPPED, c.brakes) << c.what;
    }
}

TEST_F(bot_brains, the_same_seed_plays_the_same_match)
{
    auto play = [this](uint64_t seed) {
        start_rink();
        engine().bot_random.reseed(seed);
        bot_at(home, place(-60, -40), 3);
        bot_at(home, place(0, -GOAL_LINE + 20), 1);
        bot_at(away, place(60, -40), 2);
        bot_at(away, place(0, -GOAL_LINE + 20), 2);
        put_puck(0, 0);
        step(steps_for(6.0));
        const std::uint64_t hash = world_hash(*physics);
        restart();
        return hash;
    };
    const std::uint64_t first = play(7);
    EXPECT_EQ(play(7), first);
}
