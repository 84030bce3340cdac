/*
 * Keeps an RGBA image in one row-major byte array and compresses it to a PNG file. The drawing
 * calls wrap their coordinates before indexing the array, and saving hands it to libpng row by
 * row. Width and height must keep matching the array's size, since the indexing relies on them.
 */
#include "png_writer.h"

#include <csetjmp>
#include <cstdio>

#include <png.h>

namespace
{

// libpng reports errors by longjmp: nothing with a destructor may live in
// this frame.
bool write_png(std::FILE* file, int width, int height, const uint8_t* pixels)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp first returns 0; an error in a later libpng call lands back here with a non-zero
    // value, so this branch frees both structs.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels + size_t(y) * size_t(width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

png_writer::png_writer(int w, int h) : width(w), height(h), pixels(size_t(w) * h * 4, 0) {}

void png_writer::set_pixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // With width 64, x = -1 becomes 63; the added width is needed because % keeps the sign.
    x = ((x % width) + width) % width;
    y = ((y % height) + height) % height;
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void png_writer::blend_pixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, float coverage)
{
    if (coverage <= 0.0f)
        return;
    if (coverage > 1.0f)
        coverage = 1.0f;
    x = ((x % width) + width) % width;
    y = ((y % height) + height) % height;
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    const uint8_t src[3] = {r, g, b};
    // Going from 100 to 200 at 0.25 gives 125.5, stored as 125; alpha stays as it was.
    for (int i = 0; i < 3; ++i)
        p[i] = uint8_t(p[i] + (src[i] - p[i]) * coverage + 0.5f);
}

// Unlike the setters this does not wrap, so x and y must be in range.
const uint8_t* png_writer::pixel(int x, int y) const
{
    return &pixels[(size_t(y) * width + x) * 4];
}

bool png_writer::save(const std::string& path) const
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = write_png(file, width, height, pixels.data());
    // fclose runs first so the file is closed even after a failed write; it also flushes, so its
    // result counts.
    return std::fclose(file) == 0 && written;
}
