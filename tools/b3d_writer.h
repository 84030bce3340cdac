#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct vec3f
{
    float x = 0, y = 0, z = 0;
};

// A single-node, single-mesh Blitz3D (.b3d) file: one brush per surface and
// one TRIS chunk per surface. The 3D engine turns every TRIS chunk into one
// mesh buffer in file order, so surface index = mesh buffer index. Surfaces
// must not share vertices (the loader cannot put a vertex into two buffers).
class b3d_writer
{
public:
    struct vertex
    {
        vec3f position;
        vec3f normal;
        float u = 0, v = 0;
    };
    struct brush
    {
        std::string name;
        float r = 1, g = 1, b = 1, a = 1;
    };
    struct surface
    {
        int brush_id = 0;
        std::vector<int> indices; // triangles, clockwise seen from the front
    };

    std::string node_name = "mesh";
    std::vector<brush> brushes;
    std::vector<vertex> vertices;
    std::vector<surface> surfaces;

    // Adds a brush and an empty surface using it; returns the surface index.
    int add_surface(const std::string& name, float r, float g, float b);
    int add_vertex(const vertex& v);
    void add_triangle(int surface_index, int a, int b, int c);

    std::vector<uint8_t> encode() const;
    bool save(const std::string& path) const;
};
