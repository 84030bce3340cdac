// A client's smoothing of the poses the server sends.

#include <gtest/gtest.h>
#include <irrlicht/irrlicht.h>

#include <algorithm>
#include <cmath>

#include "presentation/rotinterpol.h"

using irr::core::vector3df;

namespace {

// Angle in degrees between two rotations given as Euler degrees.
float angle_between(const vector3df& a, const vector3df& b)
{
    const irr::core::quaternion qa(a * irr::core::DEGTORAD);
    const irr::core::quaternion qb(b * irr::core::DEGTORAD);
    const float dot = std::min(1.0f, std::fabs(qa.dotProduct(qb)));
    return 2.0f * std::acos(dot) * irr::core::RADTODEG;
}

}  // namespace

TEST(rotinterpol, gives_the_start_at_1_the_target_at_0_and_turns_spherically_between)
{
    // rotinterpol(target, start, s): s = 1 - t with t the share of the
    // snapshot interval gone.
    const struct {
        vector3df target, start;
        float s;
        vector3df expected;
    } cases[] = {
        {{0, 90, 0}, {0, 0, 0}, 1.0f, {0, 0, 0}},
        {{0, 90, 0}, {0, 0, 0}, 0.0f, {0, 90, 0}},
        {{0, 90, 0}, {0, 0, 0}, 0.5f, {0, 45, 0}},
        {{90, 0, 0}, {0, 0, 0}, 0.25f, {67.5f, 0, 0}},
        {{0, 0, -60}, {0, 0, 20}, 0.5f, {0, 0, -20}},
        // Past the target until the next snapshot.
        {{0, 60, 0}, {0, 0, 0}, -0.5f, {0, 90, 0}},
        // Close rotations are blended linearly, and still land on the mean
        // when they face sideways.
        {{0, 20, 0}, {0, 10, 0}, 0.5f, {0, 15, 0}},
        {{0, 95, 0}, {0, 85, 0}, 0.5f, {0, 90, 0}},
        {{0, 88, 0}, {0, 80, 0}, 0.5f, {0, 84, 0}},
        // Several axes at once come back unchanged at either end.
        {{30, -40, 70}, {-20, 10, 5}, 0.0f, {30, -40, 70}},
        {{30, -40, 70}, {-20, 10, 5}, 1.0f, {-20, 10, 5}},
    };
    for (const auto& c : cases) {
        const vector3df got = rotinterpol(c.target, c.start, c.s);
        EXPECT_LT(angle_between(got, c.expected), 0.05f)
            << "target (" << c.target.X << "," << c.target.Y << "," << c.target.Z << ") start (" << c.start.X << ","
            << c.start.Y << "," << c.start.Z << ") s " << c.s << " gave (" << got.X << "," << got.Y << "," << got.Z
            << ")";
    }
}
