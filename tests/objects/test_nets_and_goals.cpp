// Nets: the cage and its goal volume; goals: who is credited and what the
// match does next.

#include <cmath>

#include <irrlicht/irrlicht.h>

#include "objects/active_object.h"
#include "objects/net.h"
#include "objects_fixture.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/team.h"

namespace {

// Builds nets and pucks in the fixture's engine and checks a net's pieces and colours, then what a
// goal does to scores, credit, match state and the queue of game actions. Most goal tests write
// client ids into the puck's toucher slots and call trigger_goal directly, with console capturing
// the text it prints. The last two instead run ticks, so that the contact between puck and goal
// volume has to start the goal. Scoring needs a round above 0 and a state of GAME_STATE_NONE, and
// a counted goal changes that state, so a test that scores again must first set it back.
class nets : public objects_fixture {};

}  // namespace

TEST_F(nets, cage_pieces_take_their_groups_and_end_static)
{
    net* n = engine->create_net_square(0, 0, 100, 20, 12, 10, 0.5f, 0);
    EXPECT_EQ(n->id, 1);
    // An assert, because the tallies below only make sense for a full set: 3 frame + 4 netting + 1
    // goal + 12 inert = 20.
    ASSERT_EQ(n->parts.size(), 20u);
    int frame = 0, netting = 0, goal = 0, inert = 0;
    for (const physics_object* p : n->parts) {
        EXPECT_EQ(p->body, nullptr);
        // The geom is asked as well as the wrapper's own pointer: in ODE a geom without a body is
        // static, whatever the wrapper records.
        EXPECT_EQ(dGeomGetBody(p->geom), nullptr);
        if (p->collision_group == COLLISION_GROUP_NETS) {
            EXPECT_EQ(dGeomGetSpace(p->geom), physics->space_nets);
            // Pieces of one net share its id, and pairs with the same group and owner id are not
            // collided, so a net does not collide with itself.
            EXPECT_EQ(p->collision_group_id, n->id);
            (p->child_group == NET_CHILD_GROUP_POSTS ? frame : netting)++;
        } else if (p->collision_group == COLLISION_GROUP_GOALS) {
            EXPECT_EQ(dGeomGetSpace(p->geom), physics->space_goals);
            EXPECT_EQ(p->collision_group_id, n->id);
            EXPECT_EQ(p->child_group, 0);
            ++goal;
        } else {
            EXPECT_EQ(p->collision_group, COLLISION_GROUP_NONE);
            EXPECT_EQ(dGeomGetSpace(p->geom), physics->space_default);
            ++inert;
        }
    }
    EXPECT_EQ(frame, 3);    // crossbar and the two front posts
    EXPECT_EQ(netting, 4);
    EXPECT_EQ(goal, 1);
    EXPECT_EQ(inert, 12);
    ASSERT_NE(n->anchor, nullptr);
    EXPECT_EQ(n->anchor->body, nullptr);
    EXPECT_FALSE(dGeomIsEnabled(n->anchor->geom));
}

TEST_F(nets, turning_the_net_turns_every_piece_about_the_goal_line)
{
    struct case_t { float yaw; };
    const case_t cases[] = {{0.0f}, {1.5707964f}, {3.1415927f}, {-0.7f}};
    for (const case_t& c : cases) {
        // The net stands away from the origin at (30, 2, -50), so a rotation about the world
        // origin instead of the net's own base would miss the expected positions.
        net* n = engine->create_net_square(30, 2, -50, 20, 12, 10, 0.5f, c.yaw);
        dMatrix3 R;
        // The expected positions come from ODE's own rotation matrix. At a yaw of half a turn the
        // goal volume's offset (0, 4, -5) becomes (0, 4, 5), which puts its centre at (30, 6,
        // -45).
        dRFromEulerAngles(R, 0, c.yaw, 0);
        // Goal volume offset (0, H/2 - 2, -D/2), crossbar (0, H, 0), right post (W/2, H/2, 0).
        const struct { size_t index; double ox, oy, oz; } probes[] = {
            {19, 0, 4, -5}, {0, 0, 12, 0}, {1, 10, 6, 0}, {7, 10, 6, -10}};
        for (const auto& probe : probes) {
            const dReal* p = dGeomGetPosition(n->parts[probe.index]->geom);
            // dMatrix3 is stored in rows of four, so indices 0 to 2 are the x row and 8 to 10 the
            // z row; 3 and 11 are padding. Yaw leaves height alone, hence the plain 2 + oy for y.
            const double ex = 30 + R[0] * probe.ox + R[1] * probe.oy + R[2] * probe.oz;
            const double ez = -50 + R[8] * probe.ox + R[9] * probe.oy + R[10] * probe.oz;
            EXPECT_NEAR(p[0], ex, 1e-4) << c.yaw << " piece " << probe.index;
            EXPECT_NEAR(p[1], 2 + probe.oy, 1e-4) << c.yaw << " piece " << probe.index;
            EXPECT_NEAR(p[2], ez, 1e-4) << c.yaw << " piece " << probe.index;
        }
        dVector3 l;
        dGeomBoxGetLengths(n->parts[19]->geom, l);
        // Box lengths are in the piece's own frame, so they hold for every yaw. For the 20 x 12 x
        // 10 net they equal 0.9 of the width, 1.2 of the height and 0.4 of the depth.
        EXPECT_NEAR(l[0], 18.0, 1e-5);
        EXPECT_NEAR(l[1], 14.4, 1e-5);
        EXPECT_NEAR(l[2], 4.0, 1e-5);
        // Unloading must also take the net out of the engine's list, which the check after the
        // loop relies on.
        n->unload();
    }
    EXPECT_TRUE(engine->nets.empty());
}

TEST_F(nets, team_paints_the_frame_and_null_changes_nothing)
{
    open_graphics();
    net* n = engine->create_net_square(0, 0, 0, 20, 12, 10, 0.5f, 0);
    auto first_vertex = [](const physics_object* p) {
        const irr::scene::IMeshBuffer* b = p->visual->mesh->getMeshBuffer(0);
        // Irrlicht packs colours as alpha, red, green, blue from the top byte down; the mask drops
        // alpha, so only RRGGBB is compared.
        return static_cast<const irr::video::S3DVertex*>(b->getVertices())[0].Color.color & 0xFFFFFFu;
    };
    // Null on a net that has no team yet: the frame must keep the dark colour it was built with.
    n->set_team(nullptr);
    EXPECT_EQ(n->team, nullptr);
    EXPECT_EQ(n->team_id, 0);
    EXPECT_EQ(first_vertex(n->parts[0]), 0x141414u);

    team* t = engine->create_team();
    // 200, 10, 20 is C8, 0A, 14 in hex, the 0xC80A14 expected on the posts below.
    t->color_net = engine->create_color(200, 10, 20, 255);
    n->set_team(t);
    EXPECT_EQ(n->team, t);
    EXPECT_EQ(n->team_id, t->id);
    // Null does not detach: the earlier team and its paint both stay.
    n->set_team(nullptr);
    EXPECT_EQ(n->team, t);
    for (const physics_object* p : n->parts) {
        ASSERT_NE(p->visual, nullptr);
        if (p->child_group == NET_CHILD_GROUP_POSTS) EXPECT_EQ(first_vertex(p), 0xC80A14u);
        else EXPECT_EQ(first_vertex(p), 0xFFFFFFu);  // netting and goal volume keep white
    }
}

namespace {

// Two teams A (the shooters) and B, three clients each way plus one without
// a team; B defends `b_net`, A defends `a_net`.
class goals : public objects_fixture {
protected:
    // These pointers are filled anew by SetUp for each test. A test that replaces the puck must
    // store the new one here, since touched() and the checks go through this member.
    team* a = nullptr;
    team* b = nullptr;
    client* a1 = nullptr;
    client* a2 = nullptr;
    client* a3 = nullptr;
    client* b1 = nullptr;
    client* b2 = nullptr;
    client* loner = nullptr;
    net* a_net = nullptr;
    net* b_net = nullptr;
    active_object* puck = nullptr;

    void SetUp() override
    {
        objects_fixture::SetUp();
        a = engine->create_team();
        b = engine->create_team();
        // Scores are set to zero explicitly because the tests compare absolute values, not
        // differences.
        for (team* t : engine->teams) t->score = 0;
        auto member = [this](team* t, const char* name) {
            client* c = engine->create_client();
            c->team = t;
            c->name = name;
            return c;
        };
        // The order of creation fixes the client ids 1 to 6, which credit_table spells as plain
        // numbers. It also decides who is the last client of a team, the fallback for an own goal.
        a1 = member(a, "Ann");
        a2 = member(a, "Abe");
        a3 = member(a, "Ada");
        b1 = member(b, "Bob");
        b2 = member(b, "Bea");
        loner = member(nullptr, "Lou");
        a_net = engine->create_net_square(0, 0, -200, 20, 12, 10, 0.5f, 0);
        // Half a turn moves this net's goal volume to z = 205, behind its line as seen from the
        // centre; the unturned net has its volume at z = -205.
        b_net = engine->create_net_square(0, 0, 200, 20, 12, 10, 0.5f, 3.1415927f);
        a_net->set_team(a);
        b_net->set_team(b);
        puck = engine->create_active_puck(0, 300, 0, 2, 1, 0.05f);
        // Round 1 of 3 lets goals count without ending the match, as round 0 is warm-up and a lead
        // in round 3 wins.
        engine->game_round = 1;
        engine->game_rounds = 3;
        engine->game_state = GAME_STATE_NONE;
        // The two times differ so that game_pause_time reveals which outcome was taken: 7 after an
        // ordinary point, 15 after the end of the game.
        engine->team_point_time = 7;
        engine->intermission_time = 15;
    }

    void touched(client* t1, client* t2, client* t3)
    {
        // Slot 1 is the latest toucher and slot 3 the oldest; id 0 means an empty slot.
        puck->toucher_1 = t1 ? t1->id : 0;
        puck->toucher_2 = t2 ? t2->id : 0;
        puck->toucher_3 = t3 ? t3->id : 0;
    }

    const game_action* action_of(uint8_t type)
    {
        // Returns the first action of the type, or null when none is queued, so callers that
        // expect one check the pointer or the queue's size as well.
        for (const game_action* act : engine->game_actions)
            if (act->type == type) return act;
        return nullptr;
    }
};

}  // namespace

TEST_F(goals, credit_table)
{
    // One goal per row. An assist counts only while the chain stays in the scorer's team without
    // repeats: 1, 4, 2 gives Ann no assist, because Bob stands between her and Abe.
    struct case_t {
        const char* what;
        int t1, t2, t3;          // client ids (0 none, 99 unknown)
        bool into_b;             // into B's net (else A's)
        int score_a, score_b;
        int scorer, assist_1, assist_2;
        const char* lines;       // the console after the toucher line
        int left_t2, left_t3;    // the puck's history afterwards
    };
    // ids: a1 1, a2 2, a3 3, b1 4, b2 5, loner 6
    const case_t cases[] = {
        {"shot with two assists", 1, 2, 3, true, 1, 0, 1, 2, 3,
         "Team ID: 1\nNet Team ID: 2\nGoal scored by Ann\nAssisted by Abe\nAnd Ada\n", 2, 3},
        {"assist chain broken by an opponent", 1, 4, 2, true, 1, 0, 1, 0, 0,
         "Team ID: 1\nNet Team ID: 2\nGoal scored by Ann\n", 4, 2},
        {"second assist from the other team", 1, 2, 5, true, 1, 0, 1, 2, 0,
         "Team ID: 1\nNet Team ID: 2\nGoal scored by Ann\nAssisted by Abe\n", 2, 5},
        {"scorer repeated in the history", 1, 1, 2, true, 1, 0, 1, 0, 0,
         "Team ID: 1\nNet Team ID: 2\nGoal scored by Ann\n", 1, 2},
        {"own goal credited to t2", 4, 1, 2, true, 1, 0, 1, 0, 0,
         "Team ID: 2\nNet Team ID: 2\nGoal scored by Ann\n", 0, 0},
        {"own goal credited to t3", 4, 5, 3, true, 1, 0, 3, 0, 0,
         "Team ID: 2\nNet Team ID: 2\nGoal scored by Ada\n", 0, 0},
        {"own goal, no opposing toucher: last other-team client", 4, 5, 6, true, 1, 0, 3, 0, 0,
         "Team ID: 2\nNet Team ID: 2\nGoal scored by Ada\n", 0, 0},
        {"own goal by A into A's net", 2, 0, 0, false, 0, 1, 5, 0, 0,
         "Team ID: 1\nNet Team ID: 1\nGoal scored by Bea\n", 0, 0},
        {"nobody touched it", 0, 0, 0, true, 1, 0, 0, 0, 0, "", 0, 0},
        {"unknown last toucher", 99, 1, 2, true, 1, 0, 99, 0, 0, "", 1, 2},
        {"last toucher without a team", 6, 1, 2, false, 0, 1, 6, 0, 0, "", 1, 2},
    };
    for (const case_t& c : cases) {
        for (team* t : engine->teams) t->score = 0;
        clear_actions();
        engine->game_state = GAME_STATE_NONE;
        // Ids are written raw instead of through touched(), since 99 belongs to no client.
        puck->toucher_1 = c.t1;
        puck->toucher_2 = c.t2;
        puck->toucher_3 = c.t3;
        // Starts at -1 so that the expected 0 has to come from trigger_goal.
        int ended = -1;
        const std::string out = console([&] { ended = engine->trigger_goal(puck, c.into_b ? b_net : a_net); });
        const std::string first = std::to_string(c.t1) + "," + std::to_string(c.t2) + "," + std::to_string(c.t3) + "\n";
        EXPECT_EQ(out, first + c.lines) << c.what;
        EXPECT_EQ(ended, 0) << c.what;
        EXPECT_EQ(a->score, c.score_a) << c.what;
        EXPECT_EQ(b->score, c.score_b) << c.what;
        const game_action* point = action_of(GAME_ACTION_TYPE_TEAM_POINT);
        ASSERT_NE(point, nullptr) << c.what;
        // The scorer is the credited client, not always the last toucher: after 4, 5, 6 into B's
        // net it is 3, the last client of A, and teamless 6 is passed over. An id that is unknown
        // or without a team is still passed on unchanged, as 99 and 6 show.
        EXPECT_EQ(point->param_0, c.scorer) << c.what;
        EXPECT_EQ(point->param_1, c.assist_1) << c.what;
        EXPECT_EQ(point->param_2, c.assist_2) << c.what;
        EXPECT_EQ(engine->game_actions.size(), 1u) << c.what;
        EXPECT_EQ(engine->game_state, GAME_STATE_TEAM_POINT) << c.what;
        EXPECT_EQ(engine->game_pause_time, 7) << c.what;
        // An own goal wipes the two older slots, so Bob, Ann, Abe leaves 0 and 0; other goals
        // leave them as they were.
        EXPECT_EQ(puck->toucher_2, c.left_t2) << c.what;
        EXPECT_EQ(puck->toucher_3, c.left_t3) << c.what;
    }
}

TEST_F(goals, own_goal_with_three_teams_scores_for_both_others)
{
    team* c = engine->create_team();
    // This team is made after SetUp has cleared the scores, so it needs its own reset.
    c->score = 0;
    touched(b1, nullptr, nullptr);
    console([&] { engine->trigger_goal(puck, b_net); });
    EXPECT_EQ(a->score, 1);
    EXPECT_EQ(b->score, 0);
    EXPECT_EQ(c->score, 1);
}

TEST_F(goals, a_net_without_a_team_and_a_lone_team)
{
    net* bare = engine->create_net_square(100, 0, 0, 20, 12, 10, 0.5f, 0);
    // The bare net counts as team 0, which differs from Ann's team 1, so this is an ordinary goal
    // and only A scores.
    touched(a1, a2, nullptr);
    const std::string out = console([&] { engine->trigger_goal(puck, bare); });
    EXPECT_NE(out.find("Net Team ID: 0\n"), std::string::npos);
    EXPECT_EQ(a->score, 1);
    EXPECT_EQ(b->score, 0);

    // Unknown toucher into a team-less (or missing) net: every team scores.
    engine->game_state = GAME_STATE_NONE;
    // With neither toucher nor net there is no team to leave out, so the scores go from 1 and 0 to
    // 2 and 1.
    touched(nullptr, nullptr, nullptr);
    console([&] { engine->trigger_goal(puck, nullptr); });
    EXPECT_EQ(a->score, 2);
    EXPECT_EQ(b->score, 1);

    // An own goal when no client of another team exists is credited to nobody.
    for (client* cl : engine->clients)
        if (cl->team == a) cl->team = nullptr;
    engine->game_state = GAME_STATE_NONE;
    clear_actions();
    touched(b1, b2, nullptr);
    // A still gains its point, 2 to 3, although no client is left to credit: the scorer line is
    // absent and param_0 is 0.
    const std::string own = console([&] { engine->trigger_goal(puck, b_net); });
    EXPECT_EQ(own, "4,5,0\nTeam ID: 2\nNet Team ID: 2\n");
    EXPECT_EQ(a->score, 3);
    EXPECT_EQ(action_of(GAME_ACTION_TYPE_TEAM_POINT)->param_0, 0);
}

TEST_F(goals, warm_up_and_every_pause_count_nothing)
{
    struct case_t { int round; int state; };
    const case_t cases[] = {
        {0, GAME_STATE_NONE},          {1, GAME_STATE_PAUSE},     {1, GAME_STATE_ROUND_OVER},
        {1, GAME_STATE_TEAM_POINT},    {1, GAME_STATE_GAME_OVER}, {1, GAME_STATE_COMPLETE_PAUSE},
        {1, GAME_STATE_FACEOFF},
    };
    // Valid touchers rule out any other reason for the missing goal than the round or the state.
    touched(a1, a2, a3);
    for (const case_t& c : cases) {
        engine->game_round = c.round;
        engine->game_state = c.state;
        // 3 is neither the point pause (7) nor the intermission (15), so a write by trigger_goal
        // would show.
        engine->game_pause_time = 3;
        std::string out = console([&] { EXPECT_EQ(engine->trigger_goal(puck, b_net), 0); });
        EXPECT_EQ(out, "") << c.round << "/" << c.state;
        EXPECT_EQ(a->score + b->score, 0);
        EXPECT_TRUE(engine->game_actions.empty());
        EXPECT_EQ(engine->game_state, c.state);
        EXPECT_EQ(engine->game_pause_time, 3);
    }
}

TEST_F(goals, overtime_goal_ends_the_game_only_with_a_unique_leader)
{
    // Scores are those before the goal, and A always shoots. In round 4, 2:2 becomes 3:2 and ends
    // the game, while 2:3 becomes 3:3 and play goes on.
    struct case_t { int round; int score_a, score_b; int state; int pause; int ended; };
    const case_t cases[] = {
        {3, 2, 2, GAME_STATE_GAME_OVER, 15, 1},   // last round: A goes ahead
        {4, 2, 2, GAME_STATE_GAME_OVER, 15, 1},   // overtime
        {4, 2, 3, GAME_STATE_TEAM_POINT, 7, 0},   // the goal ties it
        {2, 2, 2, GAME_STATE_TEAM_POINT, 7, 0},   // regular round
    };
    for (const case_t& c : cases) {
        clear_actions();
        // Cleared because an earlier row sets it, and the rows that do not end the game expect
        // null.
        engine->winning_team = nullptr;
        engine->game_round = c.round;
        engine->game_state = GAME_STATE_NONE;
        a->score = c.score_a;
        b->score = c.score_b;
        touched(a1, nullptr, nullptr);
        int ended = -1;
        console([&] { ended = engine->trigger_goal(puck, b_net); });
        EXPECT_EQ(ended, c.ended) << c.round;
        EXPECT_EQ(engine->game_state, c.state) << c.round;
        EXPECT_EQ(engine->game_pause_time, c.pause) << c.round;
        const game_action* over = action_of(GAME_ACTION_TYPE_GAME_OVER);
        if (c.ended) {
            EXPECT_EQ(engine->winning_team, a);
            ASSERT_NE(over, nullptr);
            EXPECT_EQ(over->param_0, a->id);
            EXPECT_EQ(over->param_1, a1->id);
            // The winning goal queues its team point as well as the game-over action.
            EXPECT_EQ(engine->game_actions.size(), 2u);
        } else {
            EXPECT_EQ(over, nullptr);
            EXPECT_EQ(engine->winning_team, nullptr);
        }
    }
}

TEST_F(goals, a_puck_slid_into_the_net_scores_once)
{
    make_ice();
    puck->_physics_object->set_position(0, 0.5f, 150);
    // B's net at z = 200 is turned half round: its mouth faces the centre.
    touched(a1, a2, nullptr);
    dBodySetLinearVel(puck->_physics_object->body, 0, 0, 400);
    std::string out;
    // Ends at the first change of state; the 2000 ticks only bound the wait if the puck never
    // arrives.
    for (int i = 0; i < 2000 && engine->game_state == GAME_STATE_NONE; ++i)
        out += console([&] { ticks(1); });
    EXPECT_EQ(engine->game_state, GAME_STATE_TEAM_POINT);
    EXPECT_EQ(a->score, 1);
    EXPECT_EQ(b->score, 0);
    EXPECT_EQ(count_of(out, "Goal scored by Ann\n"), 1);
    // Lying in the goal volume during the pause adds nothing.
    int ticks_in_volume = 0;
    // Emptied so that the count below covers the pause alone and not the goal already scored.
    out.clear();
    for (int i = 0; i < 200; ++i) {
        out += console([&] { ticks(1); });
        if (records_with(puck->_physics_object->collisions_first, COLLISION_GROUP_GOALS) > 0) ++ticks_in_volume;
    }
    // Without this the checks after it would also pass for a puck that had left the volume.
    EXPECT_GT(ticks_in_volume, 0);
    EXPECT_EQ(a->score, 1);
    EXPECT_EQ(count_of(out, "Goal scored by"), 0);
}

// A puck without mass is static: it and the goal volume are both fixed, and
// yet the goal rule reads their contact. Put straight into the volume, it
// scores.
TEST_F(goals, a_puck_without_mass_in_the_goal_volume_scores)
{
    // The fixture's puck has mass, so it is replaced; the touchers are set afterwards because they
    // live on the puck itself.
    puck->unload();
    // B's net at z = 200 is turned half round: its volume lies behind the
    // goal line, around (0, 4, 205).
    puck = engine->create_active_puck(0, 4, 205, 2, 1, 0.0f);
    ASSERT_EQ(puck->_physics_object->body, nullptr);
    touched(a1, nullptr, nullptr);
    const std::string out = console([&] { ticks(2); });
    EXPECT_EQ(engine->game_state, GAME_STATE_TEAM_POINT);
    EXPECT_EQ(a->score, 1);
    EXPECT_EQ(count_of(out, "Goal scored by Ann\n"), 1);
}
