#pragma once
// Spherical blend of two rotations given as Euler angles in degrees, the
// way a client turns a visual from the pose it showed toward a received one.

#include <irrlicht/irrlicht.h>

// s = 1 gives b, s = 0 gives a; values outside [0, 1] continue the same
// turn past either end. Rotations closer than the 3D engine's threshold are
// blended linearly. Degrees in, degrees out.
irr::core::vector3df rotinterpol(const irr::core::vector3df& a, const irr::core::vector3df& b, float s);
