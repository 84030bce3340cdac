// The shared headless fixture as a fuzz target or a session test will use
// it: a server with the default mod, network clients added by hand, and no
// window or speakers behind it.

#include <gtest/gtest.h>

#include "common/constants.h"
#include "objects/active_object.h"
#include "physics/physics_object.h"
#include "roster/position.h"
#include "roster/team.h"
#include "skater/player.h"
#include "tests/support/headless_match.h"

namespace {

TEST(headless_match, a_server_with_the_default_mod_takes_network_clients_into_play)
{
    testing::internal::CaptureStdout();
    headless_match m;
    m.open_server_match("default");
    ASSERT_FALSE(m.engine->teams.empty());
    ASSERT_FALSE(m.engine->positions.empty());

    client* joe = m.add_remote_client("joe");
    EXPECT_EQ(joe->id, 1);
    ASSERT_EQ(m.engine->remote_clients.size(), 1u);
    m.engine->outgoing.clear();

    const int32_t team_id = m.engine->teams.front()->id;
    const int32_t position_id = m.engine->positions.front()->id;
    EXPECT_TRUE(m.engine->request_enter_gameplay(joe, team_id, position_id));
    ASSERT_NE(joe->player, nullptr);
    // Everyone hears of it through the queue the server session empties.
    bool announced = false;
    for (const outgoing_queue::message& sent : m.engine->outgoing.messages)
        announced |= !sent.bytes.empty() && sent.bytes[0] == NETWORK_MESSAGE_TYPE_ANNOUNCE_ENTER_GAMEPLAY;
    EXPECT_TRUE(announced);

    for (int i = 0; i < 3; ++i) m.engine->loop_once();
    EXPECT_TRUE(m.engine->outgoing.empty());
    m.close();
    testing::internal::GetCapturedStdout();
}

// Without a window or speakers nothing fills the presentation entries, so
// the simulation makes no visual and plays no sound: bodies, skaters and
// objects exist all the same.
TEST(headless_match, the_server_builds_its_world_without_any_visual)
{
    testing::internal::CaptureStdout();
    headless_match m;
    m.open_server_match("default");
    const presentation_hooks& hooks = m.app.hooks;
    EXPECT_EQ(hooks.make_box_visual, nullptr);
    EXPECT_EQ(hooks.build_skater_look, nullptr);
    EXPECT_EQ(hooks.play_sound_at, nullptr);

    client* joe = m.add_remote_client("joe");
    m.engine->request_enter_gameplay(joe, m.engine->teams.front()->id, m.engine->positions.front()->id);
    ASSERT_NE(joe->player, nullptr);
    EXPECT_NE(joe->player->body, nullptr);
    EXPECT_EQ(joe->player->legs_mesh, nullptr);
    EXPECT_EQ(joe->player->head_node, nullptr);
    for (const physics_object* o : m.physics->objects) EXPECT_EQ(o->visual, nullptr) << o->id;
    for (const active_object* o : m.engine->active_objects) EXPECT_EQ(o->_graphics_object, nullptr) << o->id;
    m.close();
    testing::internal::GetCapturedStdout();
}

}  // namespace
