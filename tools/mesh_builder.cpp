/*
 * Turns boxes, tubes and ellipsoids into vertices and triangles in a b3d_writer. Each shape
 * computes its points in design space and passes them to vertex(), which alone converts them to
 * mesh space and returns an index. Those indices then go to triangle() or quad() with a rough
 * outward direction, which settles the winding, so shapes needn't care about corner order.
 * Vertices must be added before the triangles that use them, since triangle() reads their stored
 * positions back from the target. Reusing an index makes a surface smooth, and adding a second
 * vertex at the same place makes an edge hard.
 */
#include "mesh_builder.h"

#include <cmath>

namespace
{

vec3f add(vec3f a, vec3f b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3f sub(vec3f a, vec3f b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec3f mul(vec3f a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(vec3f a, vec3f b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3f cross(vec3f a, vec3f b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero vector has no direction, so it yields +Y instead of dividing by zero. tube() relies on
// this when neighbouring ring centres coincide.
vec3f normalized(vec3f a)
{
    const float len = std::sqrt(dot(a, a));
    return len > 0.0f ? mul(a, 1.0f / len) : vec3f{0, 1, 0};
}

const float pi = 3.14159265f;

} // namespace

// The writer is borrowed and must outlive the builder. The scale must not be zero, because
// vertex() divides by it.
mesh_builder::mesh_builder(b3d_writer* t, vec3f o, float s, bool turn) : target(t), origin(o), scale(s), half_turn(turn) {}

// With origin (0, 20, 0), scale 2 and a half turn, the point (4, 24, 6) becomes (2, 2, 3) and then
// (-2, 2, -3). The normal is only turned, as moving and uniform scaling leave its direction alone.
// Any length of normal may be passed in.
int mesh_builder::vertex(vec3f p, vec3f n, float u, float v)
{
    b3d_writer::vertex out;
    vec3f local = mul(sub(p, origin), 1.0f / scale);
    n = normalized(n);
    if (half_turn)
    {
        local = {-local.x, local.y, -local.z};
        n = {-n.x, n.y, -n.z};
    }
    out.position = local;
    out.normal = n;
    out.u = u;
    out.v = v;
    return target->add_vertex(out);
}

void mesh_builder::triangle(int surface, int a, int b, int c, vec3f outward)
{
    const vec3f pa = target->vertices[a].position;
    const vec3f face = cross(sub(target->vertices[b].position, pa), sub(target->vertices[c].position, pa));
    // The stored positions are already turned, so the design-space direction has to be turned too
    // before the two are compared.
    if (half_turn)
        outward = {-outward.x, outward.y, -outward.z};
    // Only the sign counts, so `outward` needs neither unit length nor precision. For corners
    // (0,0,0), (1,0,0), (0,1,0) the face normal is +Z; with outward -Z the product is -1 and b and
    // c trade places.
    if (dot(face, outward) < 0.0f)
        std::swap(b, c);
    target->add_triangle(surface, a, b, c);
}

// The corners must run around the outline, in either direction, because the split follows the
// diagonal from a to c.
void mesh_builder::quad(int surface, int a, int b, int c, int d, vec3f outward)
{
    triangle(surface, a, b, c, outward);
    triangle(surface, a, c, d, outward);
}

void mesh_builder::box(int surface, vec3f c, vec3f h)
{
    // Six faces with their own corners, so every edge stays hard.
    const vec3f axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float side : {-1.0f, 1.0f})
        {
            const vec3f n = mul(axes[axis], side);
            // The other two axes follow in cyclic order, so for the Y faces u is Z and v is X. The
            // half sizes below use the same indices and must stay in step.
            const vec3f u = axes[(axis + 1) % 3];
            const vec3f v = axes[(axis + 2) % 3];
            const float hs[3] = {h.x, h.y, h.z};
            const vec3f fc = add(c, mul(n, hs[axis]));
            const vec3f du = mul(u, hs[(axis + 1) % 3]);
            const vec3f dv = mul(v, hs[(axis + 2) % 3]);
            const int i0 = vertex(sub(sub(fc, du), dv), n);
            const int i1 = vertex(sub(add(fc, du), dv), n);
            const int i2 = vertex(add(add(fc, du), dv), n);
            const int i3 = vertex(add(sub(fc, du), dv), n);
            quad(surface, i0, i1, i2, i3, n);
        }
    }
}

void mesh_builder::tube(int surface, const std::vector<ring>& rings, int segments, bool cap_start, bool cap_end)
{
    const int count = int(rings.size());
    std::vector<std::vector<int>> ids(count);
    std::vector<std::vector<vec3f>> positions(count);
    std::vector<vec3f> directions(count);
    for (int i = 0; i < count; ++i)
    {
        // An inner ring takes its direction from both neighbours, so its cross-section tilts
        // halfway into a bend. The first and last rings have one neighbour and use their own
        // centre for the other.
        const vec3f ahead = rings[std::min(i + 1, count - 1)].center;
        const vec3f behind = rings[std::max(i - 1, 0)].center;
        const vec3f d = normalized(sub(ahead, behind));
        directions[i] = d;
        // Cross-section axes: "u" stays as close to the design X axis as the
        // path allows, so limbs keep their width sideways.
        const vec3f reference = std::fabs(d.x) > 0.9f ? vec3f{0, 0, 1} : vec3f{1, 0, 0};
        // Removes the part of the reference that lies along the path, leaving a vector square to
        // it. When the path runs nearly along X almost nothing would be left, so Z serves as the
        // reference there and rx is measured along it.
        const vec3f u = normalized(sub(reference, mul(d, dot(reference, d))));
        const vec3f v = cross(d, u);
        for (int s = 0; s < segments; ++s)
        {
            const float a = 2.0f * pi * float(s) / float(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const vec3f p = add(rings[i].center, add(mul(u, ca * rings[i].rx), mul(v, sa * rings[i].rz)));
            // Dividing by the radii gives the true normal of an ellipse, so neither may be zero.
            // With rx 2 and rz 1 at 45 degrees it is about (0.35, 0.71), leaning towards the
            // flatter side. Tapering along the path is not taken into account.
            const vec3f n = add(mul(u, ca / rings[i].rx), mul(v, sa / rings[i].rz));
            positions[i].push_back(p);
            ids[i].push_back(vertex(p, n));
        }
    }
    for (int i = 0; i + 1 < count; ++i)
    {
        for (int s = 0; s < segments; ++s)
        {
            // The last segment joins back to vertex 0, so the tube has no seam.
            const int t = (s + 1) % segments;
            const vec3f mid = mul(add(add(positions[i][s], positions[i][t]), add(positions[i + 1][s], positions[i + 1][t])), 0.25f);
            const vec3f centre = mul(add(rings[i].center, rings[i + 1].center), 0.5f);
            quad(surface, ids[i][s], ids[i][t], ids[i + 1][t], ids[i + 1][s], sub(mid, centre));
        }
    }
    // Caps add their own copies of the rim with a flat normal, which keeps the edge to the side
    // wall hard. Directions run from the first ring to the last, so the start cap needs side -1 to
    // face out.
    auto cap = [&](int i, float side) {
        const vec3f n = mul(directions[i], side);
        const int centre = vertex(rings[i].center, n);
        std::vector<int> rim;
        for (const vec3f& p : positions[i])
            rim.push_back(vertex(p, n));
        for (int s = 0; s < segments; ++s)
            triangle(surface, centre, rim[s], rim[(s + 1) % segments], n);
    };
    if (cap_start)
        cap(0, -1.0f);
    if (cap_end)
        cap(count - 1, 1.0f);
}

void mesh_builder::ellipsoid(int surface, vec3f c, vec3f r, int stacks, int slices, float min_latitude, float tilt)
{
    const float ct = std::cos(tilt), st = std::sin(tilt);
    auto turn = [&](vec3f a) { return vec3f{a.x, a.y * ct + a.z * st, a.z * ct - a.y * st}; };
    auto point = [&](float lat, float lon, vec3f& p, vec3f& n) {
        const vec3f unit = {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
        p = add(c, turn({unit.x * r.x, unit.y * r.y, unit.z * r.z}));
        n = turn({unit.x / r.x, unit.y / r.y, unit.z / r.z});
    };
    vec3f p, n;
    point(pi / 2, 0, p, n);
    const int top = vertex(p, n);
    std::vector<std::vector<int>> rows;
    const bool closed = min_latitude <= -pi / 2 + 1e-4f;
    // On a closed shape the last row would shrink to a single point, so it is left out and one
    // bottom vertex is added later. Four stacks give rows at 45, 0 and -45 degrees. A closed shape
    // needs at least two stacks, or there would be no row to join the poles to.
    const int last_row = closed ? stacks - 1 : stacks;
    for (int i = 1; i <= last_row; ++i)
    {
        const float lat = pi / 2 - (pi / 2 - min_latitude) * float(i) / float(stacks);
        rows.emplace_back();
        for (int j = 0; j < slices; ++j)
        {
            point(lat, 2 * pi * float(j) / float(slices), p, n);
            rows.back().push_back(vertex(p, n));
        }
    }
    auto outward = [&](int a, int b, int d) {
        const vec3f mid = add(add(target->vertices[a].normal, target->vertices[b].normal), target->vertices[d].normal);
        // Normals are stored in mesh space; hand triangle() a design-space vector.
        return half_turn ? vec3f{-mid.x, mid.y, -mid.z} : mid;
    };
    for (int j = 0; j < slices; ++j)
    {
        const int k = (j + 1) % slices;
        triangle(surface, top, rows[0][j], rows[0][k], outward(top, rows[0][j], rows[0][k]));
    }
    for (size_t i = 0; i + 1 < rows.size(); ++i)
    {
        for (int j = 0; j < slices; ++j)
        {
            const int k = (j + 1) % slices;
            quad(surface, rows[i][j], rows[i][k], rows[i + 1][k], rows[i + 1][j], outward(rows[i][j], rows[i][k], rows[i + 1][k]));
        }
    }
    if (closed)
    {
        point(-pi / 2, 0, p, n);
        const int bottom = vertex(p, n);
        for (int j = 0; j < slices; ++j)
        {
            const int k = (j + 1) % slices;
            triangle(surface, bottom, rows.back()[k], rows.back()[j], outward(bottom, rows.back()[j], rows.back()[k]));
        }
    }
}
