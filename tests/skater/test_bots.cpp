// Bots: steering toward the centre, choosing a team and position, entering
// and leaving play.

#include "skater_fixture.h"

using bots = skater_fixture;

namespace {

// Heading and bearing in degrees; no wrap-around at +-180.
struct bearing_case {
    const char* what;
    float x, z, heading_deg;
    uint8_t expected;
};
const bearing_case bearing_cases[] = {
    {"dead ahead", 0, -100, 0, TURNING_STATE_NONE},
    {"14 degrees off", 0, -100, 14, TURNING_STATE_NONE},
    {"16 degrees off to the left", 0, -100, -16, TURNING_STATE_RIGHT},
    {"16 degrees off to the right", 0, -100, 16, TURNING_STATE_LEFT},
    {"centre to the +X side", -100, 0, 0, TURNING_STATE_RIGHT},
    {"centre to the -X side", 100, 0, 0, TURNING_STATE_LEFT},
    // Bearing about +179.4; facing -179: the short way is one degree to
    // the left, the bot turns right all the way round.
    {"just across the 180 line", -1, 100, -179, TURNING_STATE_RIGHT},
    {"just across the other way", 1, 100, 179, TURNING_STATE_LEFT},
};

// Puts the skater where the case says, facing its heading.
void pose(player* p, const bearing_case& c)
{
    dBodySetPosition(p->body->body, c.x, 10, c.z);
    dMatrix3 R;
    dRFromAxisAndAngle(R, 0, 1, 0, deg2rad(c.heading_deg));
    dBodySetRotation(p->body->body, R);
}

}  // namespace

TEST_F(bots, bearing_to_the_centre_decides_the_turn)
{
    start_match();
    physics->set_gravity(0, 0, 0);
    player* p = spawn(0, 10, 0);
    for (const bearing_case& c : bearing_cases) {
        pose(p, c);
        p->input.turn = 99;
        p->bot_face_position(0, 0);
        EXPECT_EQ(p->input.turn, c.expected) << c.what;
    }
}

TEST_F(bots, level_0_keeps_the_plain_steering)
{
    // A bot whose mod asks for no level, and one set back to 0 after
    // playing at level 3, steer exactly as the plain bot does: forward, no
    // action, the turn of the bearing rule.
    start_match();
    physics->set_gravity(0, 0, 0);
    engine_instance& e = engine();
    bot* plain = e.create_bot("Plain", e.teams[0], e.positions[0]);
    bot* reset = e.create_bot("Reset", e.teams[1], e.positions[0]);
    reset->set_skill(3);
    reset->set_skill(0);
    EXPECT_EQ(plain->skill, 0);
    EXPECT_EQ(reset->skill, 0);
    for (bot* b : {plain, reset}) {
        player* p = b->client->player;
        ASSERT_NE(p, nullptr);
        for (const bearing_case& c : bearing_cases) {
            pose(p, c);
            p->input.turn = 99;
            p->input.move = 99;
            p->input.action = LEG_STATE_JUMP;
            p->input.stick_yaw = 0.5f;
            p->perform_bot();
            EXPECT_EQ(p->input.turn, c.expected) << b->client->name << ": " << c.what;
            EXPECT_EQ(p->input.move, MOVEMENT_STATE_FORWARD) << c.what;
            EXPECT_EQ(p->input.action, LEG_STATE_NONE) << c.what;
            EXPECT_EQ(p->input.stick_yaw, 0.5f) << c.what;  // the plain steering leaves the stick alone
        }
    }
}

TEST_F(bots, a_bot_in_play_skates_forward_toward_the_centre)
{
    start_match();
    engine_instance& e = engine();
    team* home = e.teams[0];
    home->set_spawn(-100, 10, 0, 0);  // facing +Z with the centre to its right
    bot* b = e.create_bot("Robo", home, e.positions[0]);
    ASSERT_NE(b->client->player, nullptr);
    player* p = b->client->player;
    p->input.action = LEG_STATE_JUMP;
    tick();
    EXPECT_EQ(p->input.move, MOVEMENT_STATE_FORWARD);
    EXPECT_EQ(p->input.action, LEG_STATE_NONE);
    EXPECT_EQ(p->input.turn, TURNING_STATE_RIGHT);
    const double start_heading = heading_of(p);
    tick(ticks_for(1.0));
    EXPECT_GT(heading_of(p), start_heading + 0.3);  // turned toward +X
}

TEST_F(bots, bots_without_a_place_fill_the_emptiest_team_first)
{
    start_match(match_role::local, 2, 2);
    engine_instance& e = engine();
    bot* made[5];
    for (bot*& b : made) {
        b = e.create_bot("Robo", nullptr, nullptr);
        ASSERT_EQ(b->client->player, nullptr);  // no place given: nothing at creation
        b->client->perform_bot();
    }
    struct place { int team, position; };
    const place expected[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(made[i]->client->player, nullptr);
        EXPECT_EQ(made[i]->client->team->id, expected[i].team);
        EXPECT_EQ(made[i]->client->position->id, expected[i].position);
    }
    // Every team is full: the fifth stays out and keeps asking.
    EXPECT_EQ(made[4]->client->player, nullptr);
    EXPECT_EQ(made[4]->client->team, nullptr);
    e.remove_bot(made[1]);
    e.loop_processing();  // the main loop's bot pass
    ASSERT_NE(made[4]->client->player, nullptr);
    EXPECT_EQ(made[4]->client->team->id, 2);
    EXPECT_EQ(made[4]->client->position->id, 1);
}

TEST_F(bots, a_bot_asking_for_a_taken_or_unknown_place_stays_out_and_retries)
{
    start_match(match_role::local, 1, 1);
    engine_instance& e = engine();
    bot* first = e.create_bot("First", e.teams[0], e.positions[0]);
    bot* second = e.create_bot("Second", e.teams[0], e.positions[0]);
    ASSERT_NE(first->client->player, nullptr);
    EXPECT_EQ(second->client->player, nullptr);
    EXPECT_EQ(e.clients.size(), 2u);  // the client exists all the same

    second->client->perform_bot();
    EXPECT_EQ(second->client->player, nullptr);
    e.remove_bot(first);
    second->client->perform_bot();
    ASSERT_NE(second->client->player, nullptr);
    EXPECT_EQ(second->client->team, e.teams[0]);

    // A team that the engine does not know: out of play, nothing built.
    team stranger;
    stranger.id = 77;
    bot* lost = e.create_bot("Lost", &stranger, e.positions[0]);
    lost->client->perform_bot();
    EXPECT_EQ(lost->client->player, nullptr);
    EXPECT_EQ(e.players.size(), 1u);
}

TEST_F(bots, removal_takes_the_skater_and_the_client_away)
{
    start_match(match_role::local, 1, 1);
    engine_instance& e = engine();
    bot* playing = e.create_bot("Playing", e.teams[0], e.positions[0]);
    bot* waiting = e.create_bot("Waiting", e.teams[0], e.positions[0]);
    ASSERT_EQ(e.players.size(), 1u);
    const std::size_t objects_with_skater = physics->objects.size();
    const int32_t playing_client = playing->client->id;
    const int32_t waiting_client = waiting->client->id;

    e.remove_bot(waiting);
    EXPECT_EQ(e.get_client_by_id(waiting_client), nullptr);
    EXPECT_EQ(e.players.size(), 1u);
    EXPECT_EQ(physics->objects.size(), objects_with_skater);

    e.remove_bot(playing);
    EXPECT_EQ(e.get_client_by_id(playing_client), nullptr);
    EXPECT_TRUE(e.players.empty());
    EXPECT_TRUE(e.teams[0]->players.empty());
    EXPECT_EQ(physics->objects.size(), objects_with_skater - 15);  // every part of the skater
    EXPECT_TRUE(e.bots.empty());

    e.create_bot("A", e.teams[0], e.positions[0]);
    e.create_bot("B", nullptr, nullptr);
    e.remove_all_bots();
    EXPECT_TRUE(e.bots.empty());
    EXPECT_TRUE(e.players.empty());
    EXPECT_TRUE(e.clients.empty());
}
