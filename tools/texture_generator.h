#pragma once

#include "png_writer.h"

// Paints every texture and 2D image the game ships. Tiling textures (ice,
// boards, glass, net) wrap seamlessly; images meant to be tinted (the map
// markers) are white with the shape in the alpha channel.
class texture_generator
{
public:
    static png_writer placeholder();
    static png_writer puck();
    static png_writer active_cube();
    static png_writer active_ball();
    static png_writer active_object_shadow();
    static png_writer ice();
    static png_writer boards();
    static png_writer glass();
    static png_writer net();
    static png_writer circle();
    static png_writer circle_bordered();
    static png_writer map_player();
};
