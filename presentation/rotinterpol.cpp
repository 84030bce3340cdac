#include "presentation/rotinterpol.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float RADIANS_TO_DEGREES = 57.295776f;
// Quaternions whose dot product is above 1 - this are blended linearly.
constexpr float LINEAR_BLEND_THRESHOLD = 0.05f;

}  // namespace

irr::core::vector3df rotinterpol(const irr::core::vector3df& a, const irr::core::vector3df& b, float s)
{
    const irr::core::quaternion qa(a * DEGREES_TO_RADIANS);
    const irr::core::quaternion qb(b * DEGREES_TO_RADIANS);
    irr::core::quaternion blended;
    blended.slerp(qa, qb, s, LINEAR_BLEND_THRESHOLD);
    // The linear blend of close rotations is shorter than a unit quaternion,
    // and the Euler conversion reads one angle with asin, which assumes unit
    // length: without this a slow turn through a sideways heading dips by up
    // to 3.5 degrees in the middle of every interval.
    blended.normalize();
    irr::core::vector3df euler;
    blended.toEuler(euler);
    return euler * RADIANS_TO_DEGREES;
}
