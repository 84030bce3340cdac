#pragma once

#include "b3d_writer.h"

#include <vector>

// Builds simple solids into a b3d_writer. Shapes are described in "design"
// coordinates (world units, +Y up, the model facing +Z, the ice at y = 0) and
// stored in mesh coordinates: p_mesh = turn(p - origin) / scale, where turn is
// an optional half turn about Y. Triangles are wound so that the engine's
// face normal ((b - a) x (c - a)) points outward; smooth parts share vertices
// so that a smooth normal recalculation keeps them round, hard edges do not.
class mesh_builder
{
public:
    struct ring
    {
        vec3f center;
        float rx = 1; // half width across the path, in the plane of the design X axis
        float rz = 1; // half width across the path, perpendicular to that
    };

    b3d_writer* target = nullptr;
    vec3f origin;
    float scale = 1.0f;
    bool half_turn = false;

    mesh_builder(b3d_writer* target, vec3f origin, float scale, bool half_turn);

    void box(int surface, vec3f center, vec3f half_size);
    // A lofted tube through the ring centres; segments around (>= 3).
    void tube(int surface, const std::vector<ring>& rings, int segments, bool cap_start, bool cap_end);
    // An ellipsoid from its top down to latitude min_latitude (radians, −π/2
    // closes it at the bottom; higher values leave it open like a shell),
    // tilted by `tilt` radians about X (positive raises its front, +Z, edge).
    void ellipsoid(int surface, vec3f center, vec3f radii, int stacks, int slices, float min_latitude, float tilt = 0.0f);

    int vertex(vec3f design_position, vec3f design_normal, float u = 0, float v = 0);
    // Adds the triangle, swapping two corners if needed so that it faces
    // along design_outward.
    void triangle(int surface, int a, int b, int c, vec3f design_outward);
    void quad(int surface, int a, int b, int c, int d, vec3f design_outward);
};
