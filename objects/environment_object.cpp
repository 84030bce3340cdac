/*
 * Builds the static ring of boxes that closes a playing area, either as four plain walls or as
 * straight walls joined by short pieces stepped round four corner arcs. Initialization picks the
 * shape by type, one factory makes and tags each box, and the finished list is then thinned: an
 * unseen ring loses its visuals, a decorative one loses its walls and keeps the visuals. Colour
 * and material calls work on the walls that are left. The size, position and child group fields
 * are read while building, so they must be set before initialization.
 */
#include "objects/environment_object.h"

#include <cmath>
#include <cstdio>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"

namespace {

// Boundary walls sit inside the boards and are a little thinner, so a puck
// or skater that gets through the boards is still held in.
constexpr float BOUNDARY_THICKNESS_FACTOR = 0.8f;

}  // namespace

// Callers drop a null result before listing the wall, which is why the loops over walls never test
// the pointer. Mass 0 makes the box static.
physics_object* environment_object::make_wall(float cx, float cy, float cz, float sx, float sy, float sz,
                                              bool boundary)
{
    physics_instance* physics = game ? game->physics : nullptr;
    if (!physics) return nullptr;
    physics_object* wall = physics->create_cube(cx, cy, cz, sx, sy, sz, 0.0f);
    if (!wall) return nullptr;
    wall->child_group = child_group;
    // Group and space are set together here; set_color later recognises a boundary wall by its
    // group alone.
    if (boundary) {
        wall->collision_group = COLLISION_GROUP_BOUNDARY;
        wall->set_space(physics->space_boundary);
    } else {
        wall->collision_group = COLLISION_GROUP_ENVIRONMENT;
        wall->set_space(physics->space_environment);
    }
    return wall;
}

void environment_object::initialize()
{
    if (type == ENVIRONMENT_OBJECT_TYPE_BOX_CONTAINER) {
        std::printf("init container\n");
        build_box();
    } else if (type == ENVIRONMENT_OBJECT_TYPE_ROUNDED_CONTAINER) {
        std::printf("init rounded container\n");
        build_rounded();
    }

    // Runs before the physical check. With both flags false the visuals are already gone when the
    // next block looks for some to keep.
    if (!visible) {
        for (physics_object* wall : walls) {
            if (!wall->visual) continue;
            if (game && game->hooks.release_visual) game->hooks.release_visual(wall->visual);
            wall->visual = nullptr;
        }
    }

    if (!physical) {
        // The visuals outlive their walls: a purely decorative ring.
        for (physics_object* wall : walls) {
            // The pointer moves to the kept list and is cleared before unload, so the wall has no
            // visual left to take down with it.
            if (wall->visual) visuals.push_back(wall->visual);
            wall->visual = nullptr;
            wall->unload();
        }
        walls.clear();
    }
}

void environment_object::build_box()
{
    // Each wall is centred on a side of the rectangle, so half its thickness lies outside it: with
    // x 0, width 30 and thickness 1 the right wall spans 14.5 to 15.5.
    physics_object* pieces[] = {
        make_wall(x, y, z - depth / 2, width, height, thickness, false),
        make_wall(x, y, z + depth / 2, width, height, thickness, false),
        make_wall(x - width / 2, y, z, thickness, height, depth, false),
        make_wall(x + width / 2, y, z, thickness, height, depth, false),
    };
    for (physics_object* wall : pieces)
        if (wall) walls.push_back(wall);
    set_color(color[0], color[1], color[2], color[3]);
}

void environment_object::build_rounded()
{
    const float c = corner_size;
    const float n = corner_segments;
    const float t = thickness;
    const float h = height;
    // Each piece is five times its share of the arc long so that neighbours
    // overlap and the ring has no gaps; the straight walls get the same
    // overhang into the corners.
    const float piece = c / n * 5.0f;
    const float half_pi = 3.1415927f / 2.0f;
    const float step = half_pi / n;
    const float tb = t * BOUNDARY_THICKNESS_FACTOR;

    // The straight run between two corners plus one piece length, so half a piece overhangs at
    // each end. Width 60, corner size 9 and 9 segments give a piece of 5 and a length of 60 - 18 +
    // 5 = 47.
    const float long_x = width - 2.0f * c + piece;
    const float long_z = depth - 2.0f * c + piece;
    // Straight walls are made first and listed after the corners.
    physics_object* straight[8] = {
        make_wall(x, y, z - depth / 2, long_x, h, t, false),
        make_wall(x, y, z + depth / 2, long_x, h, t, false),
        make_wall(x - width / 2, y, z, t, h, long_z, false),
        make_wall(x + width / 2, y, z, t, h, long_z, false),
        make_wall(x, y, z - depth / 2, long_x, h, tb, true),
        make_wall(x, y, z + depth / 2, long_x, h, tb, true),
        make_wall(x - width / 2, y, z, tb, h, long_z, true),
        make_wall(x + width / 2, y, z, tb, h, long_z, true),
    };

    // Describes an arc by how its angle and its piece rotation change with k. In the first corner
    // theta goes from 0 to -90 degrees, which moves the piece from the +depth / 2 wall to the
    // -width / 2 wall, while the turn goes from -90 degrees to 0, so its long side starts along X
    // and ends along Z.
    struct corner_t {
        float cx, cz;     // arc centre
        float theta_sign; // theta = sign * k * step + theta_offset
        float theta_offset;
        float turn_sign;  // rotation about Y = turn_sign * k * step + turn_offset
        float turn_offset;
    };
    const corner_t corners[4] = {
        {x - width / 2 + c, z + depth / 2 - c, -1.0f, 0.0f, 1.0f, -half_pi},
        {x + width / 2 - c, z + depth / 2 - c, 1.0f, 0.0f, -1.0f, half_pi},
        {x - width / 2 + c, z - depth / 2 + c, -1.0f, -half_pi, 1.0f, 0.0f},
        {x + width / 2 - c, z - depth / 2 + c, 1.0f, half_pi, -1.0f, 0.0f},
    };
    for (const corner_t& corner : corners) {
        // The arc ends, k = 0 and k = n, are left out because the straight walls reach them. With
        // 9 segments k runs from 1 to 8, giving 8 boards and 8 boundary walls per corner.
        for (int k = 1; static_cast<float>(k) < n; ++k) {
            const float kf = static_cast<float>(k);
            const float theta = corner.theta_sign * kf * step + corner.theta_offset;
            const float turn = corner.turn_sign * kf * step + corner.turn_offset;
            const float px = corner.cx + c * std::sin(theta);
            const float pz = corner.cz + c * std::cos(theta);
            physics_object* board = make_wall(px, y, pz, t, h, piece, false);
            physics_object* boundary = make_wall(px, y, pz, tb, h, piece, true);
            for (physics_object* wall : {board, boundary}) {
                if (!wall) continue;
                wall->set_rotation(0.0f, turn, 0.0f);
                walls.push_back(wall);
            }
        }
    }

    for (physics_object* wall : straight)
        if (wall) walls.push_back(wall);
    // Must follow the last push_back, since painting covers listed walls only.
    set_color(color[0], color[1], color[2], color[3]);
}

void environment_object::set_color(int r, int g, int b, int a)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
    for (physics_object* wall : walls) {
        // Boundary walls are invisible in play; red shows them when a mod
        // makes them visible for debugging.
        if (wall->collision_group == COLLISION_GROUP_BOUNDARY)
            wall->set_color(255, 0, 0, 255);
        else
            wall->set_color(r, g, b, a);
    }
    // Kept visuals have no wall to go through, so they are tinted directly.
    if (!game || !game->hooks.tint_visual) return;
    for (graphics_object* visual : visuals)
        if (visual) game->hooks.tint_visual(visual, r, g, b, a);
}

void environment_object::set_material_flag(int input_flag, bool input_bool)
{
    if (!game || !game->hooks.set_visual_flag) return;
    for (physics_object* wall : walls)
        if (wall->visual) game->hooks.set_visual_flag(wall->visual, input_flag, input_bool);
}

void environment_object::set_material_type(int input_flag)
{
    if (!game || !game->hooks.set_visual_material) return;
    for (physics_object* wall : walls)
        if (wall->visual) game->hooks.set_visual_material(wall->visual, input_flag);
}

// The object must have been created with new, and the caller's pointer is dead afterwards whether
// or not the id was found.
void environment_object::unload()
{
    engine_instance* engine = game ? game->engine : nullptr;
    // A non-null engine implies a non-null game, so the hooks below are reached without another
    // check.
    if (engine && find_in_registry(engine->environment_objects, id)) {
        for (physics_object* wall : walls) wall->unload();
        for (graphics_object* visual : visuals)
            if (visual && game->hooks.release_visual) game->hooks.release_visual(visual);
        walls.clear();
        visuals.clear();
        remove_from_registry(engine->environment_objects, this);
    }
    delete this;
}
