// The stick against a resting puck: the puck moves, remembers who touched
// it, and the stick queues a tap or slap sound at most once per 100 ms.

#include "common/process_clock.h"
#include "engine/game_action.h"
#include "objects/active_object.h"
#include "skater_fixture.h"

namespace {

int32_t fake_now = 1000;
int32_t fake_clock()
{
    return fake_now;
}

}  // namespace

class skater_stick : public skater_fixture {
public:
    player* skater = nullptr;
    active_object* puck = nullptr;

    void SetUp() override
    {
        skater_fixture::SetUp();
        fake_now = 1000;
        set_process_clock(&fake_clock);
        start_match();
        skater = spawn(0, 10, 0);
        tick(ticks_for(0.5));
        // In front of the skater, just to the +X side of the resting blade.
        puck = app.engine->create_active_puck(0, 1.5f, 60, 3.5f, 2, 1);
        step_all(100);
    }

    void TearDown() override
    {
        for (game_action* a : app.engine->game_actions) delete a;
        app.engine->game_actions.clear();
        skater_fixture::TearDown();
        set_process_clock(nullptr);
    }

    void step_all(int n)
    {
        for (int i = 0; i < n; ++i) {
            app.engine->process_active_objects();
            tick();
            fake_now += 1;
        }
    }

    // How far the puck's rim reaches from its centre along its own X: the
    // rim is six boxes of 1.75 radius across, turned in 18 degree steps.
    static double rim_reach()
    {
        const double half = 3.5 * 1.75 / 2.0;
        double reach = 0.0;
        for (int i = 0; i <= 5; ++i) {
            const double a = i * 0.31415927;
            reach = std::max(reach, half * (std::fabs(std::cos(a)) + std::fabs(std::sin(a))));
        }
        return reach;
    }

    // Lays the puck against the +X side of the blade, `overlap` units deep,
    // and runs the physics step that records the contact.
    void press_puck(double overlap)
    {
        dVector3 at;
        dBodyGetRelPointPos(skater->stick->body, skater->blade_thickness / 2.0 + rim_reach() - overlap, 0, 0, at);
        dBodyID b = puck->_physics_object->body;
        dBodySetPosition(b, at[0], at[1], at[2]);
        dBodySetRotation(b, dBodyGetRotation(skater->stick->body));
        dBodySetLinearVel(b, 0, 0, 0);
        dBodySetAngularVel(b, 0, 0, 0);
        physics->process();
    }

    std::vector<game_action*> sounds() const
    {
        std::vector<game_action*> found;
        for (game_action* a : app.engine->game_actions)
            if (a->type == GAME_ACTION_TYPE_3D_SOUND) found.push_back(a);
        return found;
    }
};

TEST_F(skater_stick, a_sweep_moves_the_puck_and_records_the_toucher)
{
    const auto rest = position_of(puck->_physics_object);
    ASSERT_TRUE(sounds().empty());
    // A slow sweep to the right: the blade meets the puck twice within 30 ms.
    for (int i = 0; i < 200; ++i) {
        skater->input.stick_yaw = std::min(1.0f, skater->input.stick_yaw + 0.01f);
        step_all(1);
    }
    const auto after = position_of(puck->_physics_object);
    EXPECT_GT(std::hypot(after[0] - rest[0], after[2] - rest[2]), 20.0);
    EXPECT_EQ(puck->toucher_1, skater->_client->id);
    EXPECT_EQ(skater->target_object, puck);

    const auto queued = sounds();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->param_0, GAME_SOUND_PUCK_TAP);  // a slow swing taps
    EXPECT_EQ(queued[0]->param_4, 1);
    EXPECT_NEAR(queued[0]->param_5, rest[0], 2.0);
    EXPECT_NEAR(queued[0]->param_7, rest[2], 2.0);
}

TEST_F(skater_stick, contact_depth_and_swing_pick_the_sound)
{
    // The puck is pressed against the side of the blade by `overlap` units
    // while the stick input changes by `swing` in that step.
    struct sound_case {
        double overlap;
        float swing;
        int expected;  // slot, or -1 for none
    };
    const sound_case cases[] = {
        {0.3, 0.2f, GAME_SOUND_PUCK_SLAP},
        {0.3, 0.0f, GAME_SOUND_PUCK_TAP},
        {0.11, 0.2f, GAME_SOUND_PUCK_TAP},
        {0.03, 0.0f, -1},
    };
    for (const sound_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "overlap " << c.overlap << " swing " << c.swing);
        fake_now += 200;
        for (game_action* a : app.engine->game_actions) delete a;
        app.engine->game_actions.clear();

        press_puck(c.overlap);
        // The swing left by the previous step is what the contacts see.
        skater->yaw_swing = c.swing;
        skater->prev_stick_yaw = skater->input.stick_yaw;
        skater->perform();
        const auto queued = sounds();
        if (c.expected < 0) {
            EXPECT_TRUE(queued.empty());
        } else {
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued[0]->param_0, c.expected);
        }
    }
}

TEST_F(skater_stick, at_most_one_stick_sound_per_100_ms)
{
    // Clock ms of each press and whether it may sound.
    const struct { int32_t at; bool sounds; } presses[] = {
        {5000, true}, {5050, false}, {5100, false}, {5101, true}, {5150, false}, {5300, true},
    };
    std::size_t expected = 0;
    for (const auto& p : presses) {
        fake_now = p.at;
        press_puck(0.3);
        skater->perform();
        if (p.sounds) ++expected;
        EXPECT_EQ(sounds().size(), expected) << "at " << p.at;
    }
}

// On a server the camera of a network user follows the last object its
// stick touched: its own client is told, nobody else.
TEST_F(skater_stick, on_a_server_the_skaters_own_client_hears_of_the_touched_object)
{
    app.network_type = match_role::server;
    app.engine->remote_clients.push_back(skater->_client);
    app.engine->outgoing.clear();
    for (int i = 0; i < 200; ++i) {
        skater->input.stick_yaw = std::min(1.0f, skater->input.stick_yaw + 0.01f);
        step_all(1);
    }
    ASSERT_EQ(skater->target_object, puck);
    int told = 0;
    for (const outgoing_queue::message& m : app.engine->outgoing.messages) {
        if (m.bytes.empty() || m.bytes[0] != NETWORK_MESSAGE_TYPE_FOCUS_ACTIVE_OBJECT) continue;
        ++told;
        EXPECT_EQ(m.target_client_id, skater->_client->id);
        network_packet packet;
        packet.append(m.bytes.data(), static_cast<unsigned int>(m.bytes.size()));
        uint8_t id = 0;
        int32_t object_id = 0;
        packet >> id >> object_id;
        EXPECT_EQ(object_id, puck->id);
    }
    EXPECT_EQ(told, 1);
    app.engine->remote_clients.clear();
}
