// Drills for the bot brain on the default rink: a lone bot and a puck, timed (prints, asserts nothing).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include "skater/bot_view.h"
#include "rink_drill.h"

namespace {
// Times are in seconds counted from the placing of the puck, as step index / 125, and -1 means the
// thing never happened in the run. touch_step keeps the raw index because touch_speed is sampled a
// fixed number of steps after it. px and pz are where the puck ended up.
struct drill_result { std::string touch_doing; double touch_speed = -1; int touch_step = -1; double first_touch = -1, carry = -1, goal = -1, freed = -1, moved = -1, near = -1; float px = 0, pz = 0; int touches = 0; };

using drill = rink_drill;

// Steps spent in each of the bot's doings before its first touch, over all runs.
std::map<std::string, long>& doing_before_touch()
{
    // One table for the whole process, so counts add up over every run that came before, whichever
    // set or test it belonged to. The keys are strings, so equal texts share an entry.
    static std::map<std::string, long> m;
    return m;
}

// A lone home forward (attacks +z) and a puck: time to first touch, to carry, to goal.
drill_result run_pickup(drill& d, float bx, float bz, float bh, float px, float pz, double seconds, bool keeper,
                        float pvx = 0, float pvz = 0)
{
    drill_result r;
    // Each run builds its own match here and deletes it at the end, so nothing on the ice carries
    // over. The loop below leaves by break, not return, so that the closing lines are reached.
    d.open();
    const int level = std::getenv("DRILL_LEVEL") ? std::atoi(std::getenv("DRILL_LEVEL")) : 2;
    player* p = d.add(0, bx, bz, bh, 0, -22, level);
    if (keeper) d.add(1, 0, 495, 3.14159f, 0, -495, 2);
    // The bot gets 20 steps (0.16 s) in the match before the puck is put in its place; they are
    // not part of the measured time.
    for (int i = 0; i < 20; ++i) d.step();
    d.put_puck(px, pz, pvx, pvz);
    const int id = p->_client->id;
    int near_steps = 0;
    bool was = false;
    // Goals are detected as a rise over this starting score, not as an absolute count.
    const int score0 = d.e->teams[0]->score;
    // The drill rink's outline, for telling a puck freed off the boards.
    bot_view rink;
    // These extents agree with the corner arcs used in pickup: centre (90, 430) and radius 170
    // give 90 + 170 = 260 and 430 + 170 = 600.
    rink.half_width = 260;
    rink.half_length = 600;
    for (int i = 0; i < static_cast<int>(seconds * 125); ++i) {
        d.step();
        // The id check keeps the keeper's stick from counting as the bot's. Touches are counted on
        // the change from no contact to contact, so a blade resting on the puck for 50 steps is
        // one touch.
        const bool t = d.puck->stick_touching && d.puck->last_stick_id == id;
        if (t && !was) ++r.touches;
        was = t;
        // Runs before first_touch is set further down, so the step of the touch itself is counted
        // too.
        if (r.first_touch < 0 && p->_client->bot) ++doing_before_touch()[p->_client->bot->brain.doing];
        if (std::getenv("DRILL_SWEEPS") && p->_client->bot) {
            // A sweep's end: what it was expected to do and what the puck did.
            static int was_sweeping = 0;
            const bot_striker& s = p->_client->bot->brain.striker;
            // A sweep has ended when swing_steps was non-zero on the last step and is zero now.
            // Directions are atan2(x, z): 0 is toward +z and 1.57 toward +x.
            if (was_sweeping && !s.swing_steps) {
                const dReal* v = dBodyGetLinearVel(d.puck->_physics_object->body);
                std::printf("    sweep at %5.2f s: expected %5.2f (worth %4.0f) went %5.2f at %5.0f\n", i / 125.0, s.sweep_leaves,
                            s.sweep_worth, std::atan2(v[0], v[2]), std::hypot(v[0], v[2]));
            }
            // A value beginning with 2 adds a line for every step of the swing; other values give
            // just the summary at its end.
            if (s.swing_steps && std::getenv("DRILL_SWEEPS")[0] == '2') {
                const dReal* bp2 = dBodyGetPosition(p->body->body);
                const dReal* sp2 = dBodyGetPosition(p->stick->body);
                const dReal* pp2 = d.puck_pos();
                const dReal* pv2 = dBodyGetLinearVel(d.puck->_physics_object->body);
                const double hh = p->heading, ts = -p->hand_offset * p->handedness;
                // Turns a world position into the skater's frame, where forward is (sin h, cos h)
                // and side is (cos h, -sin h), then moves the origin sideways by ts and 4 units
                // forward. With heading 0, an offset of dx 10, dz 30 becomes side 10 - ts, forward
                // 26. Blade and puck go through the same transform, so their angles and distances
                // can be compared directly.
                auto rel = [&](const dReal* q, double& side, double& fwd) {
                    const double dx = q[0] - bp2[0], dz = q[2] - bp2[2];
                    side = dx * std::cos(hh) - dz * std::sin(hh) - ts;
                    fwd = dx * std::sin(hh) + dz * std::cos(hh) - 4;
                };
                double bs, bf, ps, pf;
                rel(sp2, bs, bf);
                rel(pp2, ps, pf);
                std::printf("      sw %2d yaw %5.2f blade %5.2f r %4.1f y %4.1f | puck %5.2f r %4.1f v %5.0f %5.0f touch %d | skater v %5.0f turn %5.2f\n", s.swing_steps,
                            p->input.stick_yaw, std::atan2(bs, bf), std::hypot(bs, bf), sp2[1], std::atan2(ps, pf), std::hypot(ps, pf), pv2[0], pv2[2],
                            d.puck->stick_touching, p->forward_speed, dBodyGetAngularVel(p->body->body)[1]);
            }
            was_sweeping = s.swing_steps;
        }
        if (t && r.first_touch < 0) {
            r.first_touch = i / 125.0;
            r.touch_step = i;
            r.touch_doing = p->_client->bot ? p->_client->bot->brain.doing : "";
        }
        // 15 steps are 0.12 s, so this is the speed the puck has shortly after the contact rather
        // than during it. A run that ends sooner leaves touch_speed at -1.
        if (r.touch_step >= 0 && i == r.touch_step + 15) {
            const dReal* v = dBodyGetLinearVel(d.puck->_physics_object->body);
            r.touch_speed = std::hypot(v[0], v[2]);
        }
        const dReal* pp = d.puck_pos();
        const dReal* bp = dBodyGetPosition(p->body->body);
        // Counts consecutive steps with the puck within 90 units and the bot as toucher_1; one
        // step that fails either test starts the count again.
        if (std::hypot(pp[0] - bp[0], pp[2] - bp[2]) < 90 && d.puck->toucher_1 == id) ++near_steps; else near_steps = 0;
        // Needs 126 steps in a row, so carry is the moment a full second of control is completed,
        // not when it began. The earliest possible value is 1.0 s.
        if (near_steps > 125 && r.carry < 0) r.carry = i / 125.0;
        // Moved: 150 units from where it lay. Near: the bot first within 70 of it. Freed: moved
        // well away, out off the boards and not behind a goal line.
        if (r.moved < 0 && std::hypot(pp[0] - px, pp[2] - pz) > 150) r.moved = i / 125.0;
        if (r.near < 0 && std::hypot(pp[0] - bp[0], pp[2] - bp[2]) < 70) r.near = i / 125.0;
        float nx = 0, nz = 0;
        // Both distances are needed: 80 from the start shows the puck was shifted, and more than
        // 40 inside the boards shows it did not just slide along them. nx and nz are there because
        // the call takes them; their values are not used.
        if (r.freed < 0 && std::hypot(pp[0] - px, pp[2] - pz) > 80 && rink.inside_boards(pp[0], pp[2], nx, nz) > 40 &&
            std::fabs(pp[2]) < 515)
            r.freed = i / 125.0;
        if (d.e->teams[0]->score > score0 && r.goal < 0) { r.goal = i / 125.0; break; }
        // open() sets GAME_STATE_NONE, so another state means play has stopped. Whatever was not
        // reached by then stays at -1.
        if (d.e->game_state != GAME_STATE_NONE) break;
        // Prints every 16th step unless DRILL_EVERY says otherwise, about eight times a second.
        if (std::getenv("DRILL_T") && i % (std::getenv("DRILL_EVERY") ? std::atoi(std::getenv("DRILL_EVERY")) : 16) == 0) {
            bot* b = p->_client->bot;
            const dReal* sp = dBodyGetPosition(p->stick->body);
            // Here side and forward are taken from the body's centre, without the hand offset and
            // the 4 units used in the sweep trace, so the two sets of numbers differ.
            const double sdx = sp[0] - bp[0], sdz = sp[2] - bp[2], hh = p->heading;
            std::printf("    blade side %5.1f fwd %5.1f | puck side %5.1f fwd %5.1f\n", sdx * std::cos(hh) - sdz * std::sin(hh),
                        sdx * std::sin(hh) + sdz * std::cos(hh), (pp[0] - bp[0]) * std::cos(hh) - (pp[2] - bp[2]) * std::sin(hh),
                        (pp[0] - bp[0]) * std::sin(hh) + (pp[2] - bp[2]) * std::cos(hh));
            std::printf("    t %5.2f body %5.0f %5.0f h %5.2f v %5.0f mv %d tn %d yaw %5.2f pitch %5.2f | puck %5.0f %5.0f %5.1f v %5.0f %5.0f | %s\n", i / 125.0, bp[0], bp[2],
                        p->heading, p->forward_speed, p->input.move, p->input.turn, p->input.stick_yaw, p->input.stick_pitch, pp[0], pp[2], pp[1],
                        dBodyGetLinearVel(d.puck->_physics_object->body)[0], dBodyGetLinearVel(d.puck->_physics_object->body)[2], b->brain.doing);
            const bot_striker& s = b->brain.striker;
            std::printf("      plan lane %d dir %+.0f b %5.2f cost %4.0f spot %4.0f %4.0f aim %4.0f %4.0f\n", s.lane, s.dir, s.contact_bearing,
                        s.plan_cost, s.spot_x, s.spot_z, s.aim_x, s.aim_z);
        }
    }
    // Must be read before close(), which deletes the match and clears the puck pointer.
    r.px = d.puck_pos()[0];
    r.pz = d.puck_pos()[2];
    d.close();
    return r;
}

// Each mean covers just the runs that got that far, so it has to be read together with its count:
// a low mean touch time over 3 of 12 runs is not a good result. The near to touch figure is
// different and divides by all runs.
void summary(const char* what, std::vector<drill_result>& rs)
{
    int touched = 0, carried = 0, goals = 0, freed = 0, moved = 0;
    double t_touch = 0, t_carry = 0, t_freed = 0, t_moved = 0, t_near = 0;
    for (auto& r : rs) {
        // From first coming within 70 units to the first touch (20 s when none).
        if (r.near >= 0) t_near += (r.first_touch >= 0 ? r.first_touch : 20.0) - r.near;
        if (r.moved >= 0) { ++moved; t_moved += r.moved; }
        if (r.freed >= 0) { ++freed; t_freed += r.freed; }
        if (r.first_touch >= 0) { ++touched; t_touch += r.first_touch; }
        if (r.carry >= 0) { ++carried; t_carry += r.carry; }
        if (r.goal >= 0) ++goals;
    }
    std::printf("%s: %zu runs, touched %d (mean %.1f s), carried %d (mean %.1f s), freed %d (mean %.1f s), moved %d (mean %.1f s), near to touch %.1f s, goals %d\n", what, rs.size(), touched,
                touched ? t_touch / touched : 0.0, carried, carried ? t_carry / carried : 0.0, freed, freed ? t_freed / freed : 0.0,
                moved, moved ? t_moved / moved : 0.0, t_near / rs.size(), goals);
}
}  // namespace

TEST_F(drill, pickup)
{
    const int n = std::getenv("DRILL_N") ? std::atoi(std::getenv("DRILL_N")) : 12;
    const bool verbose = std::getenv("DRILL_V") != nullptr;
    struct set_t { const char* name; int kind; };
    const set_t sets[] = {{"open", 0}, {"boards", 1}, {"corners", 2}, {"behind nets", 3}, {"sliding", 4}, {"underfoot", 5}, {"underfoot boards", 6}, {"end boards", 7}, {"rimmed", 8}};
    for (const set_t& s : sets) {
        // DRILL_SET=name runs one set.
        if (const char* only_set = std::getenv("DRILL_SET"))
            if (std::string(only_set) != s.name) continue;
        // Reseeded for each set, so a set has the same cases whether it runs alone through
        // DRILL_SET or after the others.
        std::mt19937 rng(17);
        std::uniform_real_distribution<float> u(0, 1);
        std::vector<drill_result> rs;
        for (int i = 0; i < n; ++i) {
            float px = 0, pz = 0;
            switch (s.kind) {
            case 0: px = -200 + 400 * u(rng); pz = -350 + 700 * u(rng); break;
            // The side boards are at 260, so the puck lies 10 to 20 units from them.
            case 1: px = (u(rng) < 0.5 ? -1 : 1) * (250 - 10 * u(rng)); pz = -400 + 800 * u(rng); break;
            // A point on the corner's quarter circle: a = 0 is toward the end boards, a = 1.57
            // toward the side boards. The radius is 148 to 160 against the boards' 170, and sx and
            // sz pick one of the four corners.
            case 2: { float a = 1.5708f * u(rng); float cx = 90, cz = 430; int sx = u(rng) < .5 ? -1 : 1, sz = u(rng) < .5 ? -1 : 1;
                      px = sx * (cx + (160 - 12 * u(rng)) * std::sin(a)); pz = sz * (cz + (160 - 12 * u(rng)) * std::cos(a)); break; }
            case 3: px = -60 + 120 * u(rng); pz = (u(rng) < 0.5 ? -1 : 1) * (560 + 25 * u(rng)); break;
            case 4: px = -150 + 300 * u(rng); pz = -250 + 500 * u(rng); break;
            case 5: px = -150 + 300 * u(rng); pz = -350 + 700 * u(rng); break;
            case 6: px = (u(rng) < 0.5 ? -1 : 1) * (250 - 10 * u(rng)); pz = -400 + 800 * u(rng); break;
            case 7: case 8: {
                // Against the end boards below a goal line, or in the corner's curve.
                px = -200 + 400 * u(rng);
                const float ax = std::fabs(px);
                // How far the boards reach in z at this x: straight at 600 up to 90 from the
                // middle, then the corner arc. For px = 150 the edge is 430 + sqrt(28900 - 3600),
                // about 589, and the puck is put at 583.
                const float edge = ax < 90 ? 600 : 430 + std::sqrt(170 * 170 - (ax - 90) * (ax - 90));
                pz = (u(rng) < 0.5 ? -1 : 1) * (edge - 6);
                break;
            }
            }
            float pvx = 0, pvz = 0;
            if (s.kind == 4) {
                const float pa = 6.283f * u(rng), ps = 200 + 500 * u(rng);
                pvx = ps * std::sin(pa);
                pvz = ps * std::cos(pa);
            }
            // Rimmed pucks start at 150 to 450 along the end boards, toward the far side, so they
            // cross the middle.
            if (s.kind == 8) pvx = (px > 0 ? -1 : 1) * (150 + 300 * u(rng));
            // The bot stands at this distance from the puck in direction a, then is clamped to the
            // rink, which can change the distance. For the end boards and rimmed sets the clamp on
            // z applies in every case: the puck is beyond 553, so even 30 units nearer the middle
            // is past 500, and the bot starts at 500.
            const float a = 6.283f * u(rng), dist = s.kind >= 5 ? 30 * u(rng) : 150 + 200 * u(rng);
            // Underfoot: the puck at the skates, where the stick cannot reach it.
            float bx = std::clamp(px + dist * std::sin(a), s.kind >= 5 ? -232.0f : -220.0f, s.kind >= 5 ? 232.0f : 220.0f),
                  bz = std::clamp(pz + dist * std::cos(a), -500.0f, 500.0f);
            const float bh = 6.283f * u(rng);
            // DRILL_ONLY=set:case runs that one case alone (with DRILL_T, traced).
            if (const char* only = std::getenv("DRILL_ONLY")) {
                const std::string o = only;
                // Skipped only after all the random draws for the case are done, so case 7 is the
                // same run alone or in the full set.
                if (o != std::string(s.name) + ":" + std::to_string(i)) continue;
            }
            drill_result r = run_pickup(*this, bx, bz, bh, px, pz, 20.0, false, pvx, pvz);
            if (verbose)
                std::printf("  %s %d: bot %4.0f %4.0f h %5.3f puck %4.0f %4.0f -> touch %5.1f carry %5.1f freed %5.1f touches %2d end %4.0f %4.0f first by %s at %.0f\n", s.name, i, bx, bz, bh, px, pz,
                            r.first_touch, r.carry, r.freed, r.touches, r.px, r.pz, r.touch_doing.c_str(), r.touch_speed);
            rs.push_back(r);
        }
        summary(s.name, rs);
    }
    long all = 0;
    // The total has to be known before the shares can be printed. The figures mix all the sets
    // that ran, and the seconds are summed over runs, not averaged.
    for (auto& [k, v] : doing_before_touch()) all += v;
    for (auto& [k, v] : doing_before_touch()) std::printf("  before touch: %-14s %5.1f%% (%.1f s)\n", k.c_str(), 100.0 * v / all, v / 125.0);
}

TEST_F(drill, shooting)
{
    const int n = std::getenv("DRILL_N") ? std::atoi(std::getenv("DRILL_N")) : 12;
    const bool verbose = std::getenv("DRILL_V") != nullptr;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<drill_result> rs;
    for (int i = 0; i < n; ++i) {
        const float px = -180 + 360 * u(rng), pz = 150 + 250 * u(rng);
        // The bot starts 60 units short of the puck, at most 20 to either side, with heading 0, so
        // the puck and the attacked goal are both ahead of it.
        const float bx = px + 40 * (u(rng) - 0.5f), bz = pz - 60;
        if (const char* only = std::getenv("DRILL_ONLY"))
            if (std::string(only) != "shot:" + std::to_string(i)) continue;
        drill_result r = run_pickup(*this, bx, bz, 0, px, pz, 15.0, true);
        if (verbose)
            std::printf("  shot %d: bot %4.0f %4.0f puck %4.0f %4.0f -> touch %5.1f carry %5.1f goal %5.1f touches %2d end %4.0f %4.0f\n", i, bx, bz, px, pz,
                        r.first_touch, r.carry, r.goal, r.touches, r.px, r.pz);
        rs.push_back(r);
    }
    summary("shooting vs keeper", rs);
}

TEST_F(drill, trace_case)
{
    // DRILL_CASE="bx bz heading px pz": a step-by-step trace of one pickup.
    const char* drill_case = std::getenv("DRILL_CASE");
    if (!drill_case) GTEST_SKIP();
    float bx, bz, bh, px, pz;
    // All five numbers must parse, or the test is skipped like one with no case given.
    if (std::sscanf(drill_case, "%f %f %f %f %f", &bx, &bz, &bh, &px, &pz) != 5) GTEST_SKIP();
    open();
    const int level = std::getenv("DRILL_LEVEL") ? std::atoi(std::getenv("DRILL_LEVEL")) : 2;
    player* p = add(0, bx, bz, bh, 0, -22, level);
    for (int i = 0; i < 20; ++i) step();
    // Same 20 steps of lead-in as run_pickup, so a case printed by pickup with DRILL_V can be
    // replayed from its numbers, to their printed rounding. The puck starts at rest, so a sliding
    // or rimmed case loses its speed here.
    put_puck(px, pz);
    for (int i = 0; i < 20 * 125; ++i) {
        step();
        const bool t = puck->stick_touching && puck->last_stick_id == p->_client->id;
        // A line about every 0.1 s, plus every step in contact so that a short touch is not missed
        // between them.
        if (i % 12 == 0 || t) {
            const dReal* b = dBodyGetPosition(p->body->body);
            const dReal* q = puck_pos();
            std::printf("%5.2f body %6.0f %6.0f h %5.2f v %5.0f puck %6.0f %6.0f yaw %5.2f pitch %5.2f %-16s %s\n", i / 125.0, b[0],
                        b[2], p->heading, p->forward_speed, q[0], q[2], p->input.stick_yaw, p->input.stick_pitch,
                        p->_client->bot->brain.doing, t ? "TOUCH" : "");
            const bot_striker& s = p->_client->bot->brain.striker;
            std::printf("      spot %6.0f %6.0f aim %6.0f %6.0f lane %d dir %2.0f b %5.2f cost %5.0f\n", s.spot_x, s.spot_z, s.aim_x, s.aim_z, s.lane, s.dir, s.contact_bearing, s.plan_cost);
        }
        // Ends at the first touch unless DRILL_ON is set, which lets the trace run its full 20 s.
        if (t && !std::getenv("DRILL_ON")) break;
    }
    close();
}

TEST_F(drill, bank)
{
    // A puck sent into the end boards at an angle: how it comes off them.
    open();
    // All 15 shots share one match, since put_puck resets position, speed, spin and orientation
    // each time.
    for (float speed : {500.0f, 1500.0f, 3000.0f})
        for (float angle : {0.3f, 0.6f, 0.9f, 1.2f, 1.5f}) {
            // angle from the boards' line; toward +z (the boards at z = 600) and +x.
            const float vx = speed * std::cos(angle), vz = speed * std::sin(angle);
            // Backs the puck off 40 units along its own path, so the run-up is the same length at
            // every angle: it starts at z 580 for 0.3 and 552 for 1.5.
            put_puck(0, 600 - 6 - 40 * std::sin(angle) - 2, vx, vz);
            // At 500 the run-up takes about 10 of the 60 steps, so the speed out also includes
            // what the puck loses while sliding after the bounce.
            for (int i = 0; i < 60; ++i) step();
            const dReal* v = dBodyGetLinearVel(puck->_physics_object->body);
            const dReal* q = puck_pos();
            // The z speed is negated so that coming off the boards is positive and a perfect
            // mirror bounce prints the same angle as it went in. e is normal speed out over normal
            // speed in: 1000 in and 600 out gives 0.60.
            std::printf("in %5.0f at %4.2f -> out %5.0f at %5.2f (along %5.0f normal %5.0f) e %.2f z %.0f\n", speed, angle,
                        std::hypot(v[0], v[2]), std::atan2(-v[2], v[0]), v[0], -v[2], -v[2] / vz, q[2]);
        }
    close();
}

TEST_F(drill, swat_scan)
{
    // A lone bot and a still puck near it (a grid of places): the first touch, what the bot was doing,
    // and the puck's speed 15 steps on. Prints unplanned touches that send the puck hard.
    int hard = 0, unplanned = 0, all = 0;
    // 7 by 6 places and 4 headings make 168 cases, each in a fresh match. ox and oz are offsets
    // from the bot's spot at (0, -100), along the rink's axes and not turned with its heading.
    for (float ox : {-60.0f, -40.0f, -20.0f, 0.0f, 20.0f, 40.0f, 60.0f})
        for (float oz : {-40.0f, 0.0f, 30.0f, 50.0f, 70.0f, 100.0f})
            for (float h : {0.0f, 0.8f, -0.8f, 3.14f}) {
                open();
                player* p = add(0, 0, -100, h, 0, -22, 2);
                for (int i = 0; i < 20; ++i) step();
                put_puck(ox, -100 + oz);
                int touch = -1;
                std::string doing;
                for (int i = 0; i < 6 * 125; ++i) {
                    step();
                    if (touch < 0 && puck->stick_touching && puck->last_stick_id == p->_client->id) {
                        touch = i;
                        // Kept from the step of contact, because the bot may have gone on to
                        // something else by the time the speed is read.
                        doing = p->_client->bot->brain.doing;
                    }
                    // Stops here so that the velocity read below is the one 15 steps after the
                    // touch. With no touch the loop runs its 6 s and the case counts toward the
                    // total alone.
                    if (touch >= 0 && i == touch + 15) break;
                }
                const dReal* v = dBodyGetLinearVel(puck->_physics_object->body);
                const double sp = std::hypot(v[0], v[2]);
                ++all;
                // Sweeps and shots are meant to send the puck away, so a first touch under any
                // other doing is the unplanned kind, and above 1500 it is listed as hard.
                if (touch >= 0 && doing != "sweep" && doing != "shoot") {
                    ++unplanned;
                    if (sp > 1500) {
                        ++hard;
                        std::printf("  puck %4.0f %4.0f h %5.2f: first touch %.2f s by %s, puck at %.0f\n", ox, oz, h, touch / 125.0, doing.c_str(), sp);
                    }
                }
                close();
            }
    std::printf("swat scan: %d cases, %d unplanned first touches, %d of them hard\n", all, unplanned, hard);
}
