/*
 * Collects brushes, vertices and triangles in plain lists and turns them into the bytes of a
 * Blitz3D file in one pass. The add functions only append and return indices, which callers use to
 * refer to earlier entries. encode() walks the lists and writes nested chunks through
 * chunk_stream, which fills in each chunk's length once its content is known. save() encodes
 * afresh and writes the result, so the lists must be complete by then but are not changed.
 */
#include "b3d_writer.h"

#include <cstring>
#include <fstream>

namespace
{

// Little-endian byte sink with nested chunks whose lengths are patched when
// the chunk closes.
struct chunk_stream
{
    std::vector<uint8_t> bytes;
    // Positions of the length fields still waiting for a value, innermost chunk last.
    std::vector<size_t> open;

    void put_i32(int32_t v)
    {
        // Shifting an unsigned value gives the same byte order on any host: 1 becomes 01 00 00 00.
        uint32_t u = uint32_t(v);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(u >> (8 * i)));
    }
    void put_f32(float f)
    {
        // Copies the bit pattern instead of converting the number: 1.0f is 0x3F800000 and is
        // stored as 00 00 80 3F.
        int32_t v;
        std::memcpy(&v, &f, 4);
        put_i32(v);
    }
    void put_string(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
    }
    // The tag must have at least four characters, as exactly four are copied. The zero written
    // after it holds the place of the length until end().
    void begin(const char* tag)
    {
        bytes.insert(bytes.end(), tag, tag + 4);
        open.push_back(bytes.size());
        put_i32(0);
    }
    // Needs a matching begin(). The length leaves out the tag and the length field: a first chunk
    // holding one int has at = 4 and 12 bytes in total, so 12 - 4 - 4 = 4 is stored.
    void end()
    {
        const size_t at = open.back();
        open.pop_back();
        const uint32_t length = uint32_t(bytes.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(length >> (8 * i));
    }
};

} // namespace

int b3d_writer::add_surface(const std::string& name, float r, float g, float b)
{
    brushes.push_back({name, r, g, b, 1.0f});
    surfaces.push_back({int(brushes.size()) - 1, {}});
    return int(surfaces.size()) - 1;
}

int b3d_writer::add_vertex(const vertex& v)
{
    vertices.push_back(v);
    return int(vertices.size()) - 1;
}

// Corners are indices into the one vertex list shared by all surfaces, not counted per surface.
// Neither they nor the surface index are checked.
void b3d_writer::add_triangle(int surface_index, int a, int b, int c)
{
    std::vector<int>& idx = surfaces[surface_index].indices;
    idx.insert(idx.end(), {a, b, c});
}

std::vector<uint8_t> b3d_writer::encode() const
{
    chunk_stream s;
    s.begin("BB3D");
    s.put_i32(1);

    s.begin("BRUS");
    s.put_i32(0); // no textures per brush; the game assigns textures itself
    for (const brush& b : brushes)
    {
        s.put_string(b.name);
        s.put_f32(b.r);
        s.put_f32(b.g);
        s.put_f32(b.b);
        s.put_f32(b.a);
        s.put_f32(0.0f); // shininess
        s.put_i32(1);    // blend: alpha
        s.put_i32(0);    // fx
    }
    s.end();

    s.begin("NODE");
    s.put_string(node_name);
    for (float f : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f})
        s.put_f32(f); // position, scale, rotation (w, x, y, z): identity
    s.begin("MESH");
    s.put_i32(-1);
    s.begin("VRTS");
    // This and the next two values describe the vertex layout: normals present, one texture
    // coordinate set, two values per set. They must agree with the eight floats written for each
    // vertex below.
    s.put_i32(1); // normals, no vertex colours: the brush colour becomes the vertex colour
    s.put_i32(1);
    s.put_i32(2);
    for (const vertex& v : vertices)
    {
        for (float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.u, v.v})
            s.put_f32(f);
    }
    s.end();
    for (const surface& surf : surfaces)
    {
        s.begin("TRIS");
        s.put_i32(surf.brush_id);
        for (int i : surf.indices)
            s.put_i32(i);
        s.end();
    }
    s.end(); // MESH
    s.end(); // NODE
    s.end(); // BB3D
    return s.bytes;
}

// If the file can't be opened, the stream is already in a failed state, the write does nothing and
// the result is false.
bool b3d_writer::save(const std::string& path) const
{
    const std::vector<uint8_t> bytes = encode();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}
