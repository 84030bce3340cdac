/*
 * Models the two halves of a skater and the puck from fixed measurements, each returned as a
 * finished mesh. Every function first adds its surfaces, then points a mesh_builder at the local
 * mesh and places solids through it. The skater's halves share one design space, so heights in
 * legs() and upper_body() can be compared directly, while the puck is built at scale 1. Solids are
 * not cut to fit each other: parts overlap, and the wider one hides the end of the narrower.
 */
#include "model_generator.h"

#include "mesh_builder.h"

#include <cmath>

namespace
{

const float pi = 3.14159265f;

// t is not clamped; the gloves pass 1.06 to reach a little past the wrist.
vec3f lerp(vec3f a, vec3f b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

} // namespace

b3d_writer model_generator::legs()
{
    b3d_writer mesh;
    mesh.node_name = "player_legs";
    // The order of these calls fixes the surface indices, and with them the mesh buffer order in
    // the engine. Reordering them would give the parts each other's buffers.
    const int socks = mesh.add_surface("socks", 1.0f, 1.0f, 1.0f);
    const int pants = mesh.add_surface("pants", 1.0f, 1.0f, 1.0f);
    const int blades = mesh.add_surface("blades", 200 / 255.0f, 200 / 255.0f, 200 / 255.0f);
    const int boots = mesh.add_surface("boots", 10 / 255.0f, 10 / 255.0f, 10 / 255.0f);
    mesh_builder b(&mesh, {0, 0, 0}, skater_scale, true);

    for (float side : {-1.0f, 1.0f})
    {
        // Knees bent forward a little: the skater's ready stance.
        b.tube(socks, {{{side * 5.7f, 6.5f, 0.3f}, 2.5f, 2.6f}, {{side * 5.5f, 10.0f, 1.4f}, 3.0f, 3.1f}, {{side * 5.3f, 14.5f, 2.4f}, 3.2f, 3.2f}}, 10, true, true);
        b.tube(pants, {{{side * 5.3f, 13.5f, 2.3f}, 3.6f, 3.8f}, {{side * 5.6f, 17.0f, 1.0f}, 4.5f, 4.6f}, {{side * 5.8f, 21.0f, -0.3f}, 4.8f, 5.0f}}, 10, true, true);
        // The blade spans y 0 to 1.5, so it stands on the ice, and the boot box below starts at
        // exactly 2.8 - 1.3 = 1.5 on top of it.
        b.box(blades, {side * 6.0f, 0.75f, 1.0f}, {0.35f, 0.75f, 6.6f});
        b.box(boots, {side * 6.0f, 2.8f, 1.6f}, {2.1f, 1.3f, 4.6f});
        b.tube(boots, {{{side * 5.9f, 1.6f, -0.8f}, 2.4f, 2.8f}, {{side * 5.8f, 7.6f, 0.2f}, 2.7f, 2.8f}}, 10, true, true);
    }
    // Bridges the gap between the thighs, which both end at y 21, the height of its centre.
    b.ellipsoid(pants, {0.0f, 21.0f, -0.4f}, {9.6f, 4.6f, 6.2f}, 8, 14, -pi / 2);
    return mesh;
}

b3d_writer model_generator::upper_body()
{
    b3d_writer mesh;
    mesh.node_name = "player_upper_body";
    const int jersey = mesh.add_surface("jersey", 1.0f, 1.0f, 1.0f);
    const int pants = mesh.add_surface("pants", 1.0f, 1.0f, 1.0f);
    const int gloves = mesh.add_surface("gloves", 0.9f, 0.9f, 0.9f);
    const int helmet = mesh.add_surface("helmet", 0.95f, 0.95f, 0.95f);
    const int stripes = mesh.add_surface("stripes", 1.0f, 1.0f, 1.0f);
    const int skin = mesh.add_surface("skin", 1.0f, 220 / 255.0f, 177 / 255.0f);
    // Subtracting this origin puts the design height upper_body_origin_y at mesh height 0. legs()
    // keeps its origin on the ice, so the two meshes line up only when placed that far apart.
    mesh_builder b(&mesh, {0, upper_body_origin_y, 0}, skater_scale, true);

    // Jersey: hem over the pants, wide shoulder pads, narrow collar.
    b.tube(jersey,
           {{{0, 20.8f, -0.3f}, 9.1f, 6.4f},
            {{0, 25.0f, 0.0f}, 8.8f, 6.0f},
            {{0, 31.0f, 0.2f}, 9.6f, 6.4f},
            {{0, 35.5f, 0.0f}, 9.9f, 6.3f},
            {{0, 38.0f, 0.0f}, 6.6f, 4.6f},
            {{0, 39.2f, 0.2f}, 3.3f, 3.1f}},
           12, true, true);
    b.tube(pants, {{{0, 17.5f, -0.4f}, 8.6f, 6.1f}, {{0, 21.5f, -0.3f}, 8.7f, 6.1f}}, 12, true, true);
    // The band must stay outside the jersey or it would vanish into it: at y 22.4 the jersey is
    // about 8.99 wide and the band 9.2.
    b.tube(stripes, {{{0, 22.4f, -0.2f}, 9.2f, 6.45f}, {{0, 24.2f, -0.05f}, 9.05f, 6.25f}}, 12, true, true);

    for (float side : {-1.0f, 1.0f})
    {
        // Arms reach forward and down to hands held in front, as on a stick.
        const vec3f shoulder = {side * 9.8f, 35.2f, 0.0f};
        const vec3f elbow = {side * 11.3f, 28.5f, 4.5f};
        const vec3f wrist = {side * 7.6f, 25.6f, 11.4f};
        b.tube(jersey, {{shoulder, 3.1f, 3.1f}, {elbow, 2.7f, 2.7f}, {wrist, 2.3f, 2.3f}}, 10, true, true);
        for (float t : {0.22f, 0.48f})
        {
            // The sleeve's own radius at t, tapering from 2.7 to 2.3, plus 0.15 to stand clear of
            // it. At t = 0.22 that is 2.612 + 0.15 = 2.762. The far end is 0.05 smaller to follow
            // the taper.
            const float r = 2.7f + (2.3f - 2.7f) * t + 0.15f;
            b.tube(stripes, {{lerp(elbow, wrist, t), r, r}, {lerp(elbow, wrist, t + 0.16f), r - 0.05f, r - 0.05f}}, 10, true, true);
        }
        b.tube(gloves, {{lerp(elbow, wrist, 0.8f), 2.65f, 2.65f}, {lerp(elbow, wrist, 1.06f), 2.55f, 2.55f}}, 10, true, true);
        b.ellipsoid(gloves, {side * 7.1f, 25.1f, 13.3f}, {2.1f, 2.3f, 2.7f}, 6, 10, -pi / 2);
    }

    b.tube(skin, {{{0, 38.0f, 0.2f}, 2.3f, 2.3f}, {{0, 41.0f, 0.4f}, 2.2f, 2.2f}}, 10, true, true);
    b.ellipsoid(skin, {0, 42.4f, 0.4f}, {3.5f, 4.1f, 3.9f}, 8, 12, -pi / 2);
    // A small bump on the face: the head's front lies at z 4.3 and this reaches 4.75.
    b.ellipsoid(skin, {0, 42.0f, 4.2f}, {0.5f, 0.75f, 0.55f}, 4, 6, -pi / 2);
    // Open shell, tilted: the brim sits on the forehead and the back reaches
    // down to the nape.
    b.ellipsoid(helmet, {0, 42.9f, -0.3f}, {4.2f, 4.4f, 4.6f}, 8, 14, -0.2f, 0.45f);
    return mesh;
}

b3d_writer model_generator::puck()
{
    b3d_writer mesh;
    mesh.node_name = "puck";
    const int rubber = mesh.add_surface("rubber", 1.0f, 1.0f, 1.0f);
    mesh_builder b(&mesh, {0, 0, 0}, 1.0f, false);
    const float radius = 0.0636f;
    const float height = 0.0595f;
    const int segments = 24;

    // Caps map the disc onto the whole texture; the rim maps onto the
    // texture's outer ring, where the grip pattern is painted.
    for (float face : {0.0f, 1.0f})
    {
        const vec3f n = {0, face > 0 ? 1.0f : -1.0f, 0};
        const int centre = b.vertex({0, height * face, 0}, n, 0.5f, 0.5f);
        std::vector<int> rim;
        for (int s = 0; s < segments; ++s)
        {
            const float a = 2 * pi * float(s) / float(segments);
            rim.push_back(b.vertex({radius * std::cos(a), height * face, radius * std::sin(a)}, n, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
        }
        for (int s = 0; s < segments; ++s)
            b.triangle(rubber, centre, rim[s], rim[(s + 1) % segments], n);
    }
    // The side wall gets its own vertices with level normals, since sharing those of the caps
    // would round off the edge.
    std::vector<int> lower, upper;
    for (int s = 0; s < segments; ++s)
    {
        const float a = 2 * pi * float(s) / float(segments);
        const vec3f n = {std::cos(a), 0, std::sin(a)};
        // At s = 0 the lower edge samples u = 0.97 and the upper 0.99, so the wall shows only a
        // thin ring of the texture.
        lower.push_back(b.vertex({radius * n.x, 0, radius * n.z}, n, 0.5f + 0.47f * n.x, 0.5f + 0.47f * n.z));
        upper.push_back(b.vertex({radius * n.x, height, radius * n.z}, n, 0.5f + 0.49f * n.x, 0.5f + 0.49f * n.z));
    }
    for (int s = 0; s < segments; ++s)
    {
        const int t = (s + 1) % segments;
        // The direction through the middle of the segment, 7.5 degrees for the first of 24, faces
        // squarely out of that quad.
        const float a = 2 * pi * (float(s) + 0.5f) / float(segments);
        b.quad(rubber, lower[s], lower[t], upper[t], upper[s], {std::cos(a), 0, std::sin(a)});
    }
    return mesh;
}
