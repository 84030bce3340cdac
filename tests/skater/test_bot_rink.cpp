// One bot at a time on the default mod's rink, against its real boards and
// nets (and at most a person's skater standing by).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "rink_drill.h"

namespace {

class bots_on_the_rink : public rink_drill {
protected:
    // A lone home bot (level 2, it attacks +z) at x, z facing `heading`, and
    // a still puck put down at puck_x, puck_z once it is up: the steps until
    // its stick is first on the puck, at most `most` of them (-1 if never),
    // and where the bot was then.
    int lone_bot_touch(float x, float z, float heading, float puck_x, float puck_z, int most, float& end_x,
                       float& end_z)
    {
        open();
        player* skater = add(0, x, z, heading, 0, -190, 2);
        put_puck(-200, 0);
        for (int i = 0; i < 20; ++i) step();
        put_puck(puck_x, puck_z);
        const int touch = steps_until_touched_by(skater, most);
        const dReal* at = dBodyGetPosition(skater->body->body);
        end_x = static_cast<float>(at[0]);
        end_z = static_cast<float>(at[2]);
        close();
        return touch;
    }
};

// A lone bot and a still puck near it.
struct still_puck_case {
    const char* what;
    float x, z;  // the bot, a home skater (it attacks +z), facing the puck or away from it
    bool away;
    float puck_x, puck_z;
};

// A lone bot facing a given way and a still puck near it.
struct headed_puck_case {
    const char* what;
    float x, z, heading;  // the bot, a home skater (it attacks +z)
    float puck_x, puck_z;
};

// The heading from x, z toward px, pz, or away from it.
float facing(float x, float z, float px, float pz, bool away)
{
    return std::atan2(px - x, pz - z) + (away ? 3.14159f : 0.0f);
}

}  // namespace

TEST_F(bots_on_the_rink, a_bot_stuck_on_the_boards_backs_off_and_reaches_the_puck)
{
    // A puck on the side boards or behind a net, the bot coming at it from
    // up the boards: it runs onto the boards beside the puck, facing them,
    // and pushes without moving. Backing off with the blade still carried
    // out to the side dragged the blade along the boards and held the
    // skater where it was, and it never reached the puck.
    struct stuck_case {
        const char* what;
        float x, z, heading;  // where the home forward starts (it attacks +z)
        float puck_x, puck_z;
    };
    const stuck_case cases[] = {
        {"side boards, from up the ice", 220, 239, 1.883f, 247, 41},
        {"side boards, from further up", 220, 212, 2.043f, 245, -83},
        {"side boards, from behind", -220, 349, 3.584f, -250, 357},
        {"behind the own net, from the corner", 200, -500, 3.063f, 44, -582},
        {"behind the own net, from the other corner", 163, -500, 4.179f, -10, -564},
    };
    for (const stuck_case& c : cases) {
        open();
        player* forward = add(0, c.x, c.z, c.heading, 0, -22, 2);
        for (int i = 0; i < 20; ++i) step();
        put_puck(c.puck_x, c.puck_z);
        const int first_touch = steps_until_touched_by(forward, 10 * 125);
        const dReal* body = dBodyGetPosition(forward->body->body);
        EXPECT_GE(first_touch, 0) << c.what << ": the bot ended at " << body[0] << ", " << body[2];
        close();
    }
}

TEST_F(bots_on_the_rink, a_goalie_plays_a_puck_behind_its_net_unless_an_opponent_is_near)
{
    // A still puck behind the home net. The goalie goes round the net for it
    // and plays it out when no opponent is near, then goes back to its
    // crease; past the back of the net that holds out toward the corners
    // too (it used to leave a puck there lying alone). With an opponent
    // standing by it (a person's skater, its controls let go), or from an
    // easy goalie, or in the corner itself, it stays at home. Either way
    // the puck never goes in.
    struct behind_case {
        const char* what;
        float x, z;
        bool opponent;
        int level;
        bool plays;
    };
    const behind_case cases[] = {
        {"behind the net", 40, -580, false, 2, true},
        {"behind the net, the other side", -50, -575, false, 3, true},
        {"behind the net, an opponent by it", 40, -580, true, 2, false},
        {"behind the net, an easy goalie", 40, -580, false, 1, false},
        {"behind the net, out toward the corner", 160, -565, false, 2, true},
        {"behind the net, out toward the other corner", -165, -562, false, 2, true},
        {"deep in the corner", 215, -540, false, 2, false},
    };
    for (const behind_case& c : cases) {
        open();
        player* keeper = add(0, 0, -495, 0, 0, -495, c.level);
        if (c.opponent) {
            player* p = add(1, c.x + 50, c.z + 15, -1.5708f, 0, -190, 2);
            p->_client->is_bot = false;
        }
        put_puck(0, 0);
        for (int i = 0; i < 125; ++i) step();
        put_puck(c.x, c.z);
        const int32_t conceded = e->teams[1]->score;
        bool touched = false;
        for (int i = 0; i < 8 * 125; ++i) {
            step();
            touched = touched || (puck->stick_touching && puck->last_stick_id == keeper->_client->id);
        }
        EXPECT_EQ(touched, c.plays) << c.what;
        if (c.plays) {
            // Out from behind the net, and the goalie back home.
            for (int i = 0; i < 10 * 125; ++i) step();
            const dReal* at = dBodyGetPosition(keeper->body->body);
            EXPECT_GT(puck_pos()[2], -515.0) << c.what;
            EXPECT_GT(at[2] + 515.0, 0.0) << c.what;
            EXPECT_LT(at[2] + 515.0, 50.0) << c.what;
            EXPECT_LT(std::fabs(at[0]), 30.0) << c.what;
        }
        EXPECT_EQ(e->teams[1]->score, conceded) << c.what << ": the puck went in";
        EXPECT_FALSE(keeper->fallen) << c.what;
        close();
    }
}

TEST_F(bots_on_the_rink, a_bot_by_the_path_of_a_fast_puck_gets_its_stick_on_it)
{
    // A puck sent hard (a clear, a missed shot round the boards) outruns
    // every skater; the one it passes by is the only one that can stop it.
    // Lining up to sweep it, the bot turned to follow it and it went by.
    struct pass_case {
        const char* what;
        float x, z, heading;  // the bot, a home skater (it attacks +z)
        float puck_x, puck_z, vx, vz;
    };
    const pass_case cases[] = {
        {"coming at it, on its stick side (the left)", 0, 0, 0.0f, -45, 320, 0, -3000},
        {"coming at it, on its other side", 0, 0, 0.0f, 40, 320, 0, -3000},
        {"coming at it, a stride off", 0, 0, 0.0f, 110, 320, 0, -3000},
        {"from behind it", 0, 0, 0.0f, -60, -320, 0, 3000},
        {"across its way", 0, 0, 0.0f, -250, 60, 2800, 0},
        {"along the boards", 160, 0, 1.5708f, 250, -350, 0, 2600},
    };
    for (const pass_case& c : cases) {
        open();
        player* skater = add(0, c.x, c.z, c.heading, 0, -190, 2);
        put_puck(200, -500);
        for (int i = 0; i < 60; ++i) step();
        put_puck(c.puck_x, c.puck_z, c.vx, c.vz);
        const int touch = steps_until_touched_by(skater, 2 * 125);
        const dReal* at = dBodyGetPosition(skater->body->body);
        const dReal* p = puck_pos();
        EXPECT_GE(touch, 0) << c.what << ": the bot ended at " << at[0] << ", " << at[2] << ", the puck at " << p[0]
                            << ", " << p[2];
        close();
    }
}

TEST_F(bots_on_the_rink, a_bot_too_close_to_a_puck_backs_off_clear_and_gets_its_stick_on_it)
{
    // A still puck in open ice and a lone bot a stride off. Scrambling for
    // any touch, the bot came to a stop at the distance under which it backs
    // off, switched every few steps between backing off and turning for its
    // point (behind it there), and never got the blade on the puck.
    const still_puck_case cases[] = {
        {"up the ice from it, facing away", 63.6f, 263.6f, true, 0, 200},
        {"down the ice from it, facing away", 63.6f, 136.4f, true, 0, 200},
        {"in the own half, facing it", -86.4f, -186.4f, false, -150, -250},
    };
    for (const still_puck_case& c : cases) {
        float x = 0.0f, z = 0.0f;
        const int touch =
            lone_bot_touch(c.x, c.z, facing(c.x, c.z, c.puck_x, c.puck_z, c.away), c.puck_x, c.puck_z, 9 * 125, x, z);
        EXPECT_GE(touch, 0) << c.what << ": the bot ended at " << x << ", " << z;
    }
}

TEST_F(bots_on_the_rink, a_bot_with_a_still_puck_at_its_skates_gets_clear_of_it_and_touches_it)
{
    // A still puck at a lone bot's skates. Backing straight off, the bot ran
    // backward into the boards and stood pinned there with the puck still
    // at its hip, or backed off with the puck staying beside it, out of the
    // blade's reach; it took seven to eleven seconds to touch it. It now
    // skates forward out of a backing off that the boards or a net would
    // stop, and turns toward a puck at its side while backing off.
    const headed_puck_case cases[] = {
        {"by the side boards, facing along them", -232, -165, 3.001f, -246, -174},
        {"by the side boards, facing across the rink", 232, -303, 6.054f, 242, -305},
        {"in the own half, the puck under it", 40, -277, 2.238f, 34, -292},
    };
    for (const headed_puck_case& c : cases) {
        float x = 0.0f, z = 0.0f;
        const int touch = lone_bot_touch(c.x, c.z, c.heading, c.puck_x, c.puck_z, 12 * 125, x, z);
        EXPECT_GE(touch, 0) << c.what << ": the bot ended at " << x << ", " << z;
        EXPECT_LT(touch, 6 * 125) << c.what << ": touched after " << touch / 125.0 << " s";
    }
}

TEST_F(bots_on_the_rink, a_bot_with_a_still_puck_close_behind_it_turns_about_onto_it)
{
    // A still puck a stick's length off, beside or behind a lone bot. The
    // point it skated for to get the blade on lay on its far side from the
    // puck, and skating for it the bot turned the puck further behind it:
    // it circled beside the puck for more than six seconds.
    const headed_puck_case cases[] = {
        {"by the side boards, the puck behind it", -212, -318, 3.1416f, -250, -300},
        {"facing away from the side boards", -200, 100, 1.5708f, -250, 100},
        {"in the open, facing across", -30, -200, 1.5708f, -70, -210},
    };
    for (const headed_puck_case& c : cases) {
        float x = 0.0f, z = 0.0f;
        const int touch = lone_bot_touch(c.x, c.z, c.heading, c.puck_x, c.puck_z, 6 * 125, x, z);
        EXPECT_GE(touch, 0) << c.what << ": the bot ended at " << x << ", " << z;
    }
}

TEST_F(bots_on_the_rink, a_bot_takes_any_touch_at_a_puck_left_loose_a_while)
{
    // A still puck a stride or two from a lone bot. Lining up for the best
    // sweep at it, the bot circled it, or stood by it waiting for a better
    // one, for six seconds and more; once the puck has lain loose four
    // seconds, any sweep that does not send it back toward the own end will
    // do.
    const still_puck_case cases[] = {
        {"in the open, the bot past it facing away", 77.8f, 277.8f, true, 0, 200},
        {"in the open, the bot beside it", 77.8f, 122.2f, false, 0, 200},
        {"behind the own net", 150, -570, false, 40, -588},
        {"in the own end", 10, -420, false, -100, -420},
    };
    for (const still_puck_case& c : cases) {
        float x = 0.0f, z = 0.0f;
        const int touch =
            lone_bot_touch(c.x, c.z, facing(c.x, c.z, c.puck_x, c.puck_z, c.away), c.puck_x, c.puck_z, 6 * 125, x, z);
        EXPECT_GE(touch, 0) << c.what;
        EXPECT_LT(touch, static_cast<int>(5.5 * 125)) << c.what << ": touched after " << touch / 125.0 << " s";
    }
}

TEST_F(bots_on_the_rink, a_bot_chasing_a_puck_up_the_boards_is_not_pulled_into_them)
{
    // A puck sliding fast up the side boards, a lone bot behind it and a
    // little in from them. Lining up on the way, the bot held its blade
    // cocked out toward the boards; the blade dragged along them, turned the
    // skater into them at full speed (from about 940 units/s to a stop
    // within a sixth of a second) and it stood there turning about for a
    // second and a half.
    open();
    player* skater = add(0, 200, -80, 0.0f, 0, -190, 2);
    put_puck(-200, 0);
    for (int i = 0; i < 20; ++i) step();
    put_puck(245, 0, 0, 800);
    std::vector<double> speeds;
    int touch = -1;
    for (int i = 0; i < 10 * 125 && touch < 0; ++i) {
        if (steps_until_touched_by(skater, 1) >= 0) touch = i;
        const dReal* v = dBodyGetLinearVel(skater->body->body);
        speeds.push_back(std::hypot(v[0], v[2]));
    }
    // The worst loss of speed over 20 steps, braking included.
    double worst = 0.0;
    for (size_t k = 20; k < speeds.size(); ++k) worst = std::max(worst, speeds[k - 20] - speeds[k]);
    EXPECT_LT(worst, 600.0) << "the bot ran into the boards";
    EXPECT_GE(touch, 0);
    close();
}

TEST_F(bots_on_the_rink, a_bot_lining_up_at_a_puck_in_reach_does_not_knock_it_away)
{
    // A still puck within reach ahead of a standing bot, its blade resting
    // straight ahead. Swung round to where it waits for the sweep before it
    // was lifted clear, the blade struck the puck on its way as hard as a
    // shot (over 6000 units/s), and the puck slid off out of reach. Only a
    // sweep sends it hard.
    const headed_puck_case cases[] = {
        {"facing up the ice", 0, -100, 0.0f, 0, -50},
        {"turned to the left", 0, -100, -0.8f, 0, -50},
    };
    for (const headed_puck_case& c : cases) {
        open();
        player* skater = add(0, c.x, c.z, c.heading, 0, -190, 2);
        put_puck(-200, 0);
        for (int i = 0; i < 20; ++i) step();
        put_puck(c.puck_x, c.puck_z);
        const bot_brain& brain = skater->_client->bot->brain;
        double fastest = 0.0;
        int touch = -1;
        for (int i = 0; i < 6 * 125 && std::string(brain.doing) != "sweep"; ++i) {
            if (steps_until_touched_by(skater, 1) >= 0 && touch < 0) touch = i;
            const dReal* v = dBodyGetLinearVel(puck->_physics_object->body);
            fastest = std::max(fastest, std::hypot(v[0], v[2]));
        }
        EXPECT_LT(fastest, 1500.0) << c.what << ": knocked away before any sweep";
        if (touch < 0) touch = steps_until_touched_by(skater, 6 * 125);
        EXPECT_GE(touch, 0) << c.what << ": never touched";
        close();
    }
}
