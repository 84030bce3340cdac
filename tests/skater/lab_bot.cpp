// Lab for the bot brain: measures stick, puck and turning behaviour (prints, asserts nothing).
#include <cmath>
#include <cstdio>
#include "objects/active_object.h"
#include "objects/net.h"
#include "skater/bot_view.h"
#include "skater_fixture.h"

namespace {
constexpr float PI_F = 3.1415927f;
// Measures how a skater's stick moves and how it handles a puck. A case calls setup(), sets
// sk->input, runs the simulation, turns world positions into the skater's own frame and prints one
// line. Cases run in loops within a test, so each ends by calling TearDown and SetUp by hand,
// which gives the next one a new world with no leftover motion. Times count 125 steps as one
// second.
class lab : public skater_fixture {
public:
    // Made by put_puck when first needed. It belongs to the current match, so it has to be set
    // back to null whenever the world is rebuilt; otherwise put_puck would move a puck that went
    // with the old match.
    active_object* puck = nullptr;
    player* sk = nullptr;
    // Not the same as GoogleTest's SetUp, which must have run before it. The half second at the
    // end lets the skater come to rest on the ice before anything is measured.
    void setup(float heading = 0.0f)
    {
        start_match(match_role::local, 2, 0);
        app.engine->set_map_size(520, 1200);
        sk = spawn(0, 10, 0, heading);
        tick(ticks_for(0.5));
    }
    // Players are processed first, then loose objects, then physics, so the positions and speeds
    // read after a step include that step's motion.
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            app.engine->process_players();
            app.engine->process_active_objects();
            physics->process();
        }
    }
    // The first call after a rebuild creates the puck and later calls move the same one.
    void put_puck(float x, float z)
    {
        if (!puck) puck = app.engine->create_active_puck(x, 0.45f, z, 2, 1, 0.05f);
        puck->_physics_object->set_position(x, 0.45f, z);
        // Both velocities are cleared so that the puck starts at rest and any speed measured later
        // comes from the stick.
        dBodySetLinearVel(puck->_physics_object->body, 0, 0, 0);
        dBodySetAngularVel(puck->_physics_object->body, 0, 0, 0);
    }
    // stick body centre in skater frame: side (+ right = cos h, -sin h), forward
    void blade(double& side, double& fwd, double& y)
    {
        const dReal* s = dBodyGetPosition(sk->stick->body);
        const dReal* b = dBodyGetPosition(sk->body->body);
        double h = heading_of(sk);
        double dx = s[0] - b[0], dz = s[2] - b[2];
        fwd = dx * std::sin(h) + dz * std::cos(h);
        side = dx * std::cos(h) - dz * std::sin(h);
        y = s[1];
    }
    // blade long axis and face normal direction, angles relative to heading
    void blade_axes(double& long_angle, double& face_angle)
    {
        // ODE stores a rotation as three rows of four numbers, so a column's x and z parts are
        // eight entries apart: 2 and 10 for the local z axis, 0 and 8 for the local x axis.
        const dReal* r = dBodyGetRotation(sk->stick->body);
        double h = heading_of(sk);
        // column 2 = local z axis in world; column 0 = local x
        double zx = r[2], zz = r[10], xx = r[0], xz = r[8];
        long_angle = std::atan2(zx, zz) - h;
        face_angle = std::atan2(xx, xz) - h;
        // Brings an angle back into -pi..pi after the heading is subtracted. An axis at 3.0 with a
        // heading of -1.0 gives 4.0, which becomes -2.28.
        auto w = [](double a) { while (a > M_PI) a -= 2 * M_PI; while (a < -M_PI) a += 2 * M_PI; return a; };
        long_angle = w(long_angle);
        face_angle = w(face_angle);
    }
};
}  // namespace

// Shows where the blade ends up for a given stick input: three pitches by nine yaws, each from a
// fresh start so that no row depends on the one before.
TEST_F(lab, blade_map)
{
    for (float pitch : {-0.6f, -0.3f, 0.0f}) {
        for (float yaw = -1.0f; yaw <= 1.01f; yaw += 0.25f) {
            setup();
            sk->input.stick_pitch = pitch;
            sk->input.stick_yaw = yaw;
            // One second for the stick to reach the position asked for.
            tick(125);
            double s, f, y, la, fa;
            blade(s, f, y);
            blade_axes(la, fa);
            std::printf("pitch %5.2f yaw %5.2f: blade side %6.1f fwd %6.1f y %5.1f long %5.2f face %5.2f\n", pitch, yaw, s, f, y, la, fa);
            TearDown();
            SetUp();
            puck = nullptr;
        }
    }
}

// Tests whether the arm remembers where it was. The stick is held level or raised first, then all
// three cases get the same low target. Rows that agree mean the way there did not matter; a row
// that differs shows an arm that did not come back.
TEST_F(lab, stuck_arm)
{
    for (float up : {0.0f, 0.5f, 1.0f}) {
        setup();
        sk->input.stick_pitch = up;
        tick(125);
        sk->input.stick_pitch = -0.3f;
        sk->input.stick_yaw = 0.5f;
        tick(250);
        double s, f, y, la, fa;
        blade(s, f, y);
        blade_axes(la, fa);
        std::printf("after pitch %4.1f -> -0.3, yaw .5: blade side %6.1f fwd %6.1f y %5.1f long %5.2f face %5.2f\n", up, s, f, y, la, fa);
        TearDown();
        SetUp();
        puck = nullptr;
    }
}

// Sweep: blade at yaw y0, puck on the leading face, yaw set to y1 (ramped over k steps).
TEST_F(lab, sweep)
{
    struct c_t { float y0, y1; int k; float speed; };
    std::vector<c_t> cases;
    // Sweeps from the negative side: 4 starts, 3 ends and 3 ramp lengths give 36 cases. k is the
    // number of steps the yaw takes, so 1 is a jump and 30 about a quarter of a second.
    for (float y0 : {-1.0f, -0.8f, -0.6f, -0.3f})
        for (float y1 : {0.0f, 0.5f, 1.0f})
            for (int k : {1, 10, 30})
                cases.push_back({y0, y1, k, 0.0f});
    // The same sweeps mirrored, for another 36.
    for (float y0 : {1.0f, 0.8f, 0.6f, 0.3f})
        for (float y1 : {0.0f, -0.5f, -1.0f})
            for (int k : {1, 10, 30})
                cases.push_back({y0, y1, k, 0.0f});
    for (const c_t& c : cases) {
        setup();
        sk->input.stick_yaw = c.y0;
        tick(125);
        double s, f, y;
        blade(s, f, y);
        const double h = heading_of(sk);
        // ODE returns a pointer to the body's live position, not a copy. It is read just below to
        // place the puck, before the next step moves the skater.
        const dReal* b = dBodyGetPosition(sk->body->body);
        // the leading face: tangential, toward increasing angle when y1 > y0
        double la, fa;
        blade_axes(la, fa);
        // The puck has to lie on the side the blade moves towards. A growing yaw puts it a quarter
        // turn to the right of the blade's long axis, a falling yaw a quarter turn to the left.
        // With the blade pointing straight ahead and y1 above y0, it lies directly to the right.
        const double dir = c.y1 > c.y0 ? la + M_PI / 2 : la - M_PI / 2;  // relative to heading
        // Distance from the blade's centre to the puck's centre, 4.5 in all.
        const double off = 0.5 * 1.0 + 3.5 + 0.5;
        const double ps = s + std::sin(dir) * off, pf = f + std::cos(dir) * off;
        // The reverse of the projection in blade(): side and forward are turned by the heading and
        // added to the body's position. At heading 0, side is added to x and forward to z.
        put_puck(b[0] + ps * std::cos(h) + pf * std::sin(h), b[2] - ps * std::sin(h) + pf * std::cos(h));
        step(2);
        double maxy = 0, best = 0, bvx = 0, bvz = 0, bvy = 0;
        for (int i = 0; i < 150; ++i) {
            // Part of the sweep completed. With k = 10 it goes 0.1, 0.2 and so on to 1 at the
            // tenth step, then stays there; from -1 to 1 the yaw is -0.8 after the first step.
            // With k = 1 the target is set at once.
            const float t = std::min(1.0f, (i + 1) / static_cast<float>(c.k));
            sk->input.stick_yaw = c.y0 + (c.y1 - c.y0) * t;
            step();
            const dReal* pp = dBodyGetPosition(puck->_physics_object->body);
            const dReal* pv = dBodyGetLinearVel(puck->_physics_object->body);
            maxy = std::max(maxy, static_cast<double>(pp[1]));
            // Speed along the ice only; the vertical part is kept apart so that a hop does not
            // count as a harder shot.
            const double sp = std::hypot(pv[0], pv[2]);
            // The velocity is stored together with the peak, since by the end of the run the puck
            // may have slowed or changed direction.
            if (sp > best) { best = sp; bvx = pv[0]; bvz = pv[2]; bvy = pv[1]; }
        }
        const dReal* pv = dBodyGetLinearVel(puck->_physics_object->body);
        // Directions are relative to the heading before the sweep, so 0 is straight ahead and
        // positive is to the right. A puck that never moved has atan2(0, 0), which is 0, and its
        // direction then says nothing.
        const double ang = std::atan2(pv[0], pv[2]) - h;
        const double bang = std::atan2(bvx, bvz) - h;
        std::printf("y0 %5.2f y1 %5.2f k %2d: puck start side %6.1f fwd %6.1f | end v %6.0f dir %6.1f deg | peak v %6.0f dir %6.1f deg vy %5.0f | maxy %5.1f\n",
                    c.y0, c.y1, c.k, ps, pf, std::hypot(pv[0], pv[2]), ang * 57.3, best, bang * 57.3, bvy, maxy);
        TearDown();
        SetUp();
        puck = nullptr;
    }
}

// Carry: stick at yaw y (+-1), puck on the forward face, skate forward to speed v, then turn.
TEST_F(lab, carry)
{
    for (float y : {-1.0f, 1.0f})
        for (float speed : {400.0f, 800.0f, 1200.0f})
            for (int turn : {0, (int)TURNING_STATE_LEFT, (int)TURNING_STATE_RIGHT}) {
                setup();
                sk->input.stick_yaw = y;
                tick(125);
                double s, f, yy;
                blade(s, f, yy);
                const double h = heading_of(sk);
                const dReal* b = dBodyGetPosition(sk->body->body);
                // Placed 5 ahead of the blade's centre, so that skating forward pushes the puck
                // along.
                const double ps = s, pf = f + 5.0;
                put_puck(b[0] + ps * std::cos(h) + pf * std::sin(h), b[2] - ps * std::sin(h) + pf * std::cos(h));
                step(2);
                // -1 stands for "not lost yet". turned_steps counts the steps with the turn key
                // held, not the time since the first turn.
                int lost = -1, turned_steps = 0;
                double h0 = 0;
                for (int i = 0; i < 125 * 6; ++i) {
                    // Holds the speed near the target: push while below it, glide while at or
                    // above it.
                    sk->input.move = sk->forward_speed < speed ? MOVEMENT_STATE_FORWARD : MOVEMENT_STATE_NONE;
                    sk->input.turn = TURNING_STATE_NONE;
                    // Turning starts at 95% of the target speed. After four seconds it starts
                    // anyway, so a skater that cannot reach the target is still measured.
                    const bool cruising = sk->forward_speed >= speed * 0.95f || i > 125 * 4;
                    if (cruising && turn) {
                        // The heading at the first turning step, from which the turned angle is
                        // counted.
                        if (turned_steps == 0) h0 = heading_of(sk);
                        ++turned_steps;
                        sk->input.turn = turn;
                    }
                    step();
                    double bs, bf, by;
                    blade(bs, bf, by);
                    const dReal* pp = dBodyGetPosition(puck->_physics_object->body);
                    const dReal* bb = dBodyGetPosition(sk->body->body);
                    const double hh = heading_of(sk);
                    const double dx = pp[0] - bb[0], dz = pp[2] - bb[2];
                    // The puck's offset in the skater's present frame, by the same projection as
                    // blade(), so that it can be compared with the blade's position.
                    const double qf = dx * std::sin(hh) + dz * std::cos(hh), qs = dx * std::cos(hh) - dz * std::sin(hh);
                    // More than 25 from the blade's centre counts as lost. The first loss alone is
                    // reported, though the run goes on to its full six seconds.
                    if (std::hypot(qf - bf, qs - bs) > 25 && lost < 0) {
                        lost = i;
                        std::printf("y %4.1f v %5.0f turn %d: lost at %.2f s (turned %.2f s, %.2f rad) speed %.0f puck rel side %.0f fwd %.0f\n", y, speed, turn, i / 125.0,
                                    turned_steps / 125.0, hh - h0, sk->forward_speed, qs, qf);
                    }
                    // 250 steps of turning with the puck still on the blade is reported as held
                    // for two seconds.
                    if (turn && turned_steps > 0 && turned_steps == 125 * 2 && lost < 0)
                        std::printf("y %4.1f v %5.0f turn %d: held through 2 s of turn, %.2f rad, speed %.0f\n", y, speed, turn, hh - h0, sk->forward_speed);
                }
                if (lost < 0 && !turn) std::printf("y %4.1f v %5.0f: held 6 s, speed %.0f\n", y, speed, sk->forward_speed);
                TearDown();
                SetUp();
                puck = nullptr;
            }
}

// Shot from the carry: skate with the puck at yaw y0 to speed v, then sweep to y1 over k steps.
TEST_F(lab, carry_shot)
{
    for (float y0 : {-1.0f, 1.0f})
        for (float y1f : {0.0f, 0.3f, 0.6f, 1.0f, 2.0f})
            for (float speed : {0.0f, 500.0f, 1000.0f})
                for (int k : {1, 8}) {
                const float y1 = -y0 * y1f + y0 * (1 - y1f) * 0 + (y1f == 0 ? 0.0f : 0.0f) ;
                (void)y1;
                const float target = y0 + (y1f == 2.0f ? -2.0f * y0 : -y0 * y1f - y0 * 0.0f) ;
                // y1f: 0 -> end at y0*0.5 (short), 0.3.. -> end at -y0*y1f ; 2 -> end at -y0
                const float end = y1f == 0.0f ? y0 * 0.5f : (y1f == 2.0f ? -y0 : -y0 * y1f + 0.0f);
                (void)target;
                setup();
                sk->input.stick_yaw = y0;
                tick(125);
                double s, f, yy;
                blade(s, f, yy);
                double h = heading_of(sk);
                const dReal* b = dBodyGetPosition(sk->body->body);
                const double ps = s, pf = f + 5.0;
                put_puck(b[0] + ps * std::cos(h) + pf * std::sin(h), b[2] - ps * std::sin(h) + pf * std::cos(h));
                step(2);
                // The run-up stops at the target speed or after five seconds, whichever comes
                // first, and is skipped for a standing shot. The printed v is the target, not the
                // speed reached.
                for (int i = 0; i < 125 * 5 && speed > 0 && sk->forward_speed < speed; ++i) {
                    sk->input.move = MOVEMENT_STATE_FORWARD;
                    step();
                }
                // The skater glides during the shot, so that further pushing does not add to the
                // puck's speed.
                sk->input.move = MOVEMENT_STATE_NONE;
                // Read again because the heading may have drifted in the run-up, and the shot's
                // direction is measured against it.
                h = heading_of(sk);
                double best = 0, bvx = 0, bvz = 0, maxy = 0;
                for (int i = 0; i < 100; ++i) {
                    // With k = 8 each step moves the yaw an eighth of the way; after that the
                    // stick is held at the end for the rest of the 100 steps.
                    const float t = std::min(1.0f, (i + 1) / static_cast<float>(k));
                    sk->input.stick_yaw = y0 + (end - y0) * t;
                    step();
                    const dReal* pv = dBodyGetLinearVel(puck->_physics_object->body);
                    const dReal* pp = dBodyGetPosition(puck->_physics_object->body);
                    maxy = std::max(maxy, static_cast<double>(pp[1]));
                    const double sp = std::hypot(pv[0], pv[2]);
                    if (sp > best) { best = sp; bvx = pv[0]; bvz = pv[2]; }
                }
                const dReal* pv = dBodyGetLinearVel(puck->_physics_object->body);
                // These are speeds over the ice, not relative to the skater, so a shot at speed
                // includes what the puck had from being carried.
                std::printf("y0 %4.1f -> %4.1f k %d at v %5.0f: peak %6.0f dir %6.1f deg; after 100 steps %6.0f dir %6.1f deg maxy %4.1f\n", y0, end, k, speed, best,
                            (std::atan2(bvx, bvz) - h) * 57.3, std::hypot(pv[0], pv[2]), (std::atan2(pv[0], pv[2]) - h) * 57.3, maxy);
                TearDown();
                SetUp();
                puck = nullptr;
            }
}

// Carry with pulsed turns: turn on `on` steps of every `period`, measure turned angle within 3 s and whether the puck stays.
TEST_F(lab, carry_pulse)
{
    for (float y : {-1.0f, 1.0f})
        for (float speed : {500.0f, 1000.0f})
            for (int turn : {(int)TURNING_STATE_LEFT, (int)TURNING_STATE_RIGHT})
                for (int duty : {1, 2, 3}) {
                    // The turn key follows a pattern of four steps. With duty 1 it is down on
                    // steps 0, 4, 8 and so on, a quarter of the time; with duty 3 it is up on
                    // every fourth step.
                    const int period = 4;
                    setup();
                    sk->input.stick_yaw = y;
                    tick(125);
                    double s, f, yy;
                    blade(s, f, yy);
                    const double h = heading_of(sk);
                    const dReal* b = dBodyGetPosition(sk->body->body);
                    put_puck(b[0] + s * std::cos(h) + (f + 5) * std::sin(h), b[2] - s * std::sin(h) + (f + 5) * std::cos(h));
                    step(2);
                    int turned = 0, lost = -1;
                    double h0 = 0;
                    for (int i = 0; i < 125 * 8; ++i) {
                        sk->input.move = sk->forward_speed < speed ? MOVEMENT_STATE_FORWARD : MOVEMENT_STATE_NONE;
                        sk->input.turn = TURNING_STATE_NONE;
                        // Unlike in carry, once the pulses have begun they go on even if turning
                        // costs speed, so the pattern is not interrupted.
                        if (sk->forward_speed >= speed * 0.95f || turned > 0) {
                            if (turned == 0) h0 = heading_of(sk);
                            if (turned % period < duty) sk->input.turn = turn;
                            // Counts steps with the key up as well, so the printed time is the
                            // length of the whole manoeuvre and the rate is an average over it.
                            ++turned;
                        }
                        step();
                        double bs, bf, by;
                        blade(bs, bf, by);
                        const dReal* pp = dBodyGetPosition(puck->_physics_object->body);
                        const dReal* bb = dBodyGetPosition(sk->body->body);
                        const double hh = heading_of(sk);
                        const double dx = pp[0] - bb[0], dz = pp[2] - bb[2];
                        const double qf = dx * std::sin(hh) + dz * std::cos(hh), qs = dx * std::cos(hh) - dz * std::sin(hh);
                        // The run ends at the loss, so the angle measured below is the one reached
                        // with the puck still near the blade.
                        if (std::hypot(qf - bf, qs - bs) > 25) { lost = i; break; }
                        if (turned >= 125 * 3) break;
                    }
                    // The difference is brought into -pi..pi. A heading that passes from 3.1 to
                    // -3.1 then counts as a turn of about 0.08 and not -6.2.
                    double dh = heading_of(sk) - h0;
                    while (dh > M_PI) dh -= 2 * M_PI;
                    while (dh < -M_PI) dh += 2 * M_PI;
                    std::printf("y %4.1f v %5.0f turn %d duty %d/4: %s after %.2f s turning, turned %.2f rad (%.2f rad/s)\n", y, speed, turn, duty,
                                lost >= 0 ? "LOST" : "held", turned / 125.0, dh, dh / (turned / 125.0));
                    TearDown();
                    SetUp();
                    puck = nullptr;
                }
}

// Turn rate: at a given speed, turn key held, with or without a crouch.
TEST_F(lab, turn_rate)
{
    for (int crouch = 0; crouch <= 1; ++crouch)
        for (int move : {0, 1}) 
        for (float speed : {0.0f, 150.0f, 400.0f, 800.0f}) {
            setup();
            // The speed is set directly instead of being skated up to. The skater was spawned with
            // heading 0, so world z is straight ahead.
            dBodySetLinearVel(sk->body->body, 0, 0, speed);
            sk->input.move = move ? MOVEMENT_STATE_FORWARD : MOVEMENT_STATE_NONE;
            sk->input.turn = TURNING_STATE_RIGHT;
            sk->input.action = crouch ? LEG_STATE_CROUCH : LEG_STATE_NONE;
            const double h0 = heading_of(sk);
            // 63 steps are just over half a second.
            step(63);
            const double h1 = heading_of(sk);
            // Speed and the fallen flag are printed with the angle because both affect how to read
            // it: a glide slows down during the turn, and a skater on the ice is not really
            // turning.
            std::printf("crouch %d move %d speed %4.0f: turned %5.2f rad in 0.5 s, now v %5.0f fallen %d\n", crouch, move, speed,
                        h1 - h0, sk->forward_speed, sk->fallen);
            TearDown();
            SetUp();
            puck = nullptr;
        }
}
