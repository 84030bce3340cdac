// One bot on the default mod's rink, against its real boards and nets.

#include "rink_drill.h"

namespace {

using bots_on_the_rink = rink_drill;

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
        int first_touch = -1;
        for (int i = 0; i < 10 * 125 && first_touch < 0; ++i) {
            step();
            if (puck->stick_touching && puck->last_stick_id == forward->_client->id) first_touch = i;
        }
        const dReal* body = dBodyGetPosition(forward->body->body);
        EXPECT_GE(first_touch, 0) << c.what << ": the bot ended at " << body[0] << ", " << body[2];
        close();
    }
}
