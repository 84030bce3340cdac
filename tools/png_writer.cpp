#include "png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace
{

const std::array<uint32_t, 256>& crc_table()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n)
        {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc32(const uint8_t* data, size_t size)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = crc_table()[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const std::vector<uint8_t>& data)
{
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data)
    {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void put_u32_be(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void put_chunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& data)
{
    put_u32_be(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), tag, tag + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32_be(out, crc32(out.data() + start, out.size() - start));
}

} // namespace

png_writer::png_writer(int w, int h) : width(w), height(h), pixels(size_t(w) * h * 4, 0) {}

void png_writer::set_pixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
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
    for (int i = 0; i < 3; ++i)
        p[i] = uint8_t(p[i] + (src[i] - p[i]) * coverage + 0.5f);
}

const uint8_t* png_writer::pixel(int x, int y) const
{
    return &pixels[(size_t(y) * width + x) * 4];
}

std::vector<uint8_t> png_writer::encode() const
{
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<uint8_t> header;
    put_u32_be(header, uint32_t(width));
    put_u32_be(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    put_chunk(out, "IHDR", header);

    // Scanlines, each led by filter type 0 (none).
    std::vector<uint8_t> raw;
    const size_t row_bytes = size_t(width) * 4;
    raw.reserve((row_bytes + 1) * height);
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0);
        raw.insert(raw.end(), pixels.begin() + y * row_bytes, pixels.begin() + (y + 1) * row_bytes);
    }

    // zlib stream of stored blocks (at most 65535 bytes each).
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t offset = 0;
    do
    {
        const size_t n = std::min<size_t>(65535, raw.size() - offset);
        const bool last = offset + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + offset, raw.begin() + offset + n);
        offset += n;
    } while (offset < raw.size());
    put_u32_be(z, adler32(raw));
    put_chunk(out, "IDAT", z);
    put_chunk(out, "IEND", {});
    return out;
}

bool png_writer::save(const std::string& path) const
{
    const std::vector<uint8_t> bytes = encode();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}
