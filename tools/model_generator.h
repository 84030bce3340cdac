#pragma once

#include "b3d_writer.h"

// The game's meshes. The skater is designed in world units standing on the
// ice at the origin and facing +Z; the game shows both skater meshes scaled
// by 19 and turned half a turn about Y, the legs 9.5 units below the body
// sphere (so their origin is on the ice) and the upper body 9.5 units below
// the upper-body sphere (19 units above the ice), so the meshes store
// (−x, y − origin_y, −z) / 19.
//
// The game resets every vertex colour of a skater mesh to white when it
// loads it and then paints buffers by index, so the team-coloured buffers
// carry white brushes, the fixed ones their final colour, and the buffers it
// never paints (upper body 2, 3, 4) are parts meant to be white.
class model_generator
{
public:
    static constexpr float skater_scale = 19.0f;
    static constexpr float upper_body_origin_y = 19.0f;

    // Legs buffers (recoloured by team): 0 socks (shirt colour), 1 pants,
    // 2 skate blades (light grey), 3 skate boots (near black).
    static b3d_writer legs();
    // Upper body buffers: 0 jersey and sleeves (shirt colour), 1 waist of the
    // pants, 2 gloves, 3 helmet, 4 jersey stripes, 5 skin (neck, head, nose).
    static b3d_writer upper_body();
    // Puck: one buffer, a 24-sided disc sized for the scale the game gives it
    // (radius × 14 across, length × 18.45 up): it spans about 0.89 radius and
    // 1.1 length, with its base at y = 0.
    static b3d_writer puck();
};
