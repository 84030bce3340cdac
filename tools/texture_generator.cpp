#include "texture_generator.h"

#include "random_source.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

const float pi = 3.14159265f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
uint8_t to_byte(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Smooth value noise on a lattice of period × period cells that wraps, so the
// result tiles over a texture whose size is a multiple of the cell size.
class tiled_noise
{
public:
    int period;
    std::vector<float> lattice;

    tiled_noise(int p, uint32_t seed) : period(p), lattice(size_t(p) * p)
    {
        random_source random(seed);
        for (float& v : lattice)
            v = random.signed_uniform();
    }
    float at(float x, float y) const // x, y in cells
    {
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        float fx = x - float(x0), fy = y - float(y0);
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        auto v = [&](int i, int j) { return lattice[size_t(((j % period) + period) % period) * period + ((i % period) + period) % period]; };
        const float top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
        const float bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
        return top + (bottom - top) * fy;
    }
};

float segment_distance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// A thin stroke that wraps around the texture edges.
void scratch(png_writer& img, float x, float y, float angle, float length, float bend, uint8_t r, uint8_t g, uint8_t b, float strength)
{
    const int steps = int(length * 2);
    for (int i = 0; i < steps; ++i)
    {
        const float t = float(i) / float(steps);
        const float a = angle + bend * t;
        x += std::cos(a) * 0.5f;
        y += std::sin(a) * 0.5f;
        const float fade = std::sin(pi * t); // strokes taper at both ends
        img.blend_pixel(int(std::floor(x)), int(std::floor(y)), r, g, b, strength * fade);
    }
}

// White image whose alpha is the given coverage function of the pixel centre.
template <typename F> png_writer white_mask(int size, F coverage)
{
    png_writer img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.set_pixel(x, y, 255, 255, 255, to_byte(255.0f * clamp01(coverage(float(x) + 0.5f, float(y) + 0.5f))));
    return img;
}

} // namespace

png_writer texture_generator::placeholder()
{
    // Loud magenta and black checks: a missing texture must be noticed.
    png_writer img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const bool odd = ((x / 8) + (y / 8)) % 2;
            img.set_pixel(x, y, odd ? 255 : 0, 0, odd ? 255 : 0, 255);
        }
    return img;
}

png_writer texture_generator::puck()
{
    png_writer img(128, 128);
    random_source random(101);
    // Stylised "K" made of three strokes, in texture units around the centre.
    const float strokes[3][4] = {{-0.2f, -0.32f, -0.2f, 0.32f}, {-0.17f, 0.02f, 0.2f, -0.32f}, {-0.08f, -0.06f, 0.2f, 0.32f}};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const float u = (float(x) + 0.5f - 64.0f) / 64.0f, v = (float(y) + 0.5f - 64.0f) / 64.0f;
            const float r = std::sqrt(u * u + v * v);
            float shade = 22.0f + 6.0f * random.signed_uniform();
            if (r > 0.88f)
                shade += 16.0f * (0.5f + 0.5f * std::sin(std::atan2(v, u) * 72.0f)); // grip ridges on the rim
            const float ring = clamp01(1.0f - std::fabs(r - 0.6f) * 64.0f / 2.5f);
            float logo = 0.0f;
            for (const auto& s : strokes)
                logo = std::max(logo, clamp01(1.0f - (segment_distance(u, v, s[0], s[1], s[2], s[3]) * 64.0f - 3.0f)));
            shade += 55.0f * std::max(ring, logo);
            img.set_pixel(x, y, to_byte(shade), to_byte(shade), to_byte(shade + 2.0f), 255);
        }
    return img;
}

png_writer texture_generator::active_cube()
{
    // A wooden crate: planks, a dark frame and a diagonal brace.
    png_writer img(128, 128);
    tiled_noise grain(16, 202);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float g = grain.at(fx / 32.0f, fy / 4.0f) * 18.0f;
            float r = 205 + g, gr = 158 + g, b = 98 + g * 0.6f;
            if (y % 32 == 0)
                r -= 50, gr -= 45, b -= 30; // plank seams
            const float edge = std::min(std::min(fx, 128 - fx), std::min(fy, 128 - fy));
            const float brace = std::fabs(fx - fy) / std::sqrt(2.0f);
            if (edge < 11.0f || brace < 7.0f)
            {
                const float frame = 0.55f + 0.1f * grain.at(fx / 4.0f, fy / 4.0f);
                r *= frame, gr *= frame, b *= frame;
            }
            img.set_pixel(x, y, to_byte(r), to_byte(gr), to_byte(b), 255);
        }
    return img;
}

png_writer texture_generator::active_ball()
{
    // Beach ball: six coloured gores around (u is the longitude on a sphere
    // mesh) and white caps at the poles.
    const uint8_t gores[6][3] = {{220, 40, 40}, {245, 245, 245}, {40, 90, 210}, {245, 205, 40}, {245, 245, 245}, {40, 170, 80}};
    png_writer img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const uint8_t* c = gores[(x * 6) / 128];
            const float v = (float(y) + 0.5f) / 128.0f;
            if (v < 0.1f || v > 0.9f)
                img.set_pixel(x, y, 250, 250, 250, 255);
            else
                img.set_pixel(x, y, c[0], c[1], c[2], 255);
        }
    return img;
}

png_writer texture_generator::active_object_shadow()
{
    png_writer img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float u = (float(x) + 0.5f - 32.0f) / 31.0f, v = (float(y) + 0.5f - 32.0f) / 31.0f;
            const float r2 = u * u + v * v;
            const float a = r2 >= 1.0f ? 0.0f : 170.0f * std::exp(-2.5f * r2) * (1.0f - r2);
            img.set_pixel(x, y, 0, 0, 0, to_byte(a));
        }
    return img;
}

png_writer texture_generator::ice()
{
    png_writer img(256, 256);
    tiled_noise cloud(8, 303), fine(64, 304);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const float n = cloud.at(float(x) / 32.0f, float(y) / 32.0f) * 6.0f + fine.at(float(x) / 4.0f, float(y) / 4.0f) * 2.5f;
            img.set_pixel(x, y, to_byte(224 + n), to_byte(235 + n), to_byte(247 + n * 0.5f), 255);
        }
    // Skate marks: long gentle curves, mostly along one direction of play.
    random_source random(305);
    for (int i = 0; i < 90; ++i)
    {
        const float angle = (random.uniform() < 0.7f ? 0.0f : pi / 2) + random.signed_uniform() * 0.6f;
        const bool bright = random.uniform() < 0.6f;
        scratch(img, random.uniform() * 256, random.uniform() * 256, angle, 20 + random.uniform() * 110, random.signed_uniform() * 0.8f,
                bright ? 255 : 196, bright ? 255 : 210, bright ? 255 : 228, bright ? 0.3f : 0.14f);
    }
    return img;
}

png_writer texture_generator::boards()
{
    // White panels with seams and puck scuffs, a yellow kick plate at the
    // bottom and a dark cap rail at the top (v = 0 is the top row).
    png_writer img(256, 256);
    tiled_noise fine(64, 401);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const float n = fine.at(float(x) / 4.0f, float(y) / 4.0f) * 3.0f;
            if (y < 12)
                img.set_pixel(x, y, to_byte(55 + n), to_byte(62 + n), to_byte(80 + n), 255);
            else if (y >= 220)
                img.set_pixel(x, y, to_byte(232 + n), to_byte(192 + n), to_byte(40 + n), 255);
            else
                img.set_pixel(x, y, to_byte(240 + n), to_byte(241 + n), to_byte(238 + n), 255);
            if (x % 64 == 0 && y >= 12)
                img.blend_pixel(x, y, 150, 150, 150, 0.5f);
        }
    random_source random(402);
    for (int i = 0; i < 40; ++i)
        scratch(img, random.uniform() * 256, 150 + random.uniform() * 90, random.signed_uniform() * 0.4f, 4 + random.uniform() * 18, 0.0f, 20, 20, 20,
                0.25f + 0.35f * random.uniform());
    return img;
}

png_writer texture_generator::glass()
{
    // Mostly clear, faintly blue, with a few diagonal glints (wrapping).
    png_writer img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const int d = (x + y) % 128;
            const float glint = std::max(clamp01(1.0f - std::fabs(float(d) - 40.0f) / 6.0f), 0.6f * clamp01(1.0f - std::fabs(float(d) - 52.0f) / 2.5f));
            img.set_pixel(x, y, to_byte(205 + 45 * glint), to_byte(228 + 25 * glint), 245, to_byte(34 + 56 * glint));
        }
    return img;
}

png_writer texture_generator::net()
{
    // Diamond netting: two families of strings (4 diamonds across the tile),
    // knots where they cross; everything else fully transparent.
    return white_mask(128, [](float x, float y) {
        const float a = std::fmod(x + y, 32.0f), b = std::fmod(x - y + 128.0f, 32.0f);
        const float da = std::min(a, 32.0f - a) / std::sqrt(2.0f), db = std::min(b, 32.0f - b) / std::sqrt(2.0f);
        const float string = clamp01(1.5f - std::min(da, db));
        const float knot = clamp01(2.3f - std::sqrt(da * da + db * db));
        return std::max(string, knot);
    });
}

png_writer texture_generator::circle()
{
    return white_mask(64, [](float x, float y) { return 30.0f - std::hypot(x - 32.0f, y - 32.0f) + 0.5f; });
}

png_writer texture_generator::circle_bordered()
{
    return white_mask(64, [](float x, float y) {
        const float r = std::hypot(x - 32.0f, y - 32.0f);
        return std::min(31.0f - r + 0.5f, r - 24.0f + 0.5f);
    });
}

png_writer texture_generator::map_player()
{
    // A disc with a pointer towards the top of the image.
    return white_mask(64, [](float x, float y) {
        const float disc = 20.0f - std::hypot(x - 32.0f, y - 36.0f) + 0.5f;
        const float tip = 4.0f, half = (y - tip) * 0.45f; // triangle from the tip down to the disc
        const float pointer = y < tip || y > 30.0f ? 0.0f : half - std::fabs(x - 32.0f) + 0.5f;
        return std::max(disc, pointer);
    });
}
