#pragma once
// An RGBA colour made by the mod; teams point at colours for their kit and
// their net. Shared between slots and teams, never copied.

#include <cstdint>

class game_instance;

class color {
public:
    game_instance* game = nullptr;
    uint32_t id = 0;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;  // 255 opaque

    // 0xAARRGGBB, the layout the 3D engine's colour type takes.
    uint32_t to_SColor() const;

    // Removes the first registry entry with this id and deletes the colour
    // (also when it was not registered).
    void unload();
};
