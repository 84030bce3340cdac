#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGBA8 image that saves itself as a PNG file through libpng. The file
// holds no time stamp, so the same pixels always give the same bytes.
class png_writer
{
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes, rows top to bottom, RGBA

    png_writer(int width, int height);

    void set_pixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Alpha-blends a colour over the pixel; coordinates wrap so that tiling
    // textures stay seamless. coverage is 0..1.
    void blend_pixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, float coverage);
    const uint8_t* pixel(int x, int y) const;

    // False when the file cannot be written.
    bool save(const std::string& path) const;
};
