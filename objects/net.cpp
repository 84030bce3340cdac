/*
 * Assembles a goal net from simple shapes and leaves it as fixed collision geometry. A table
 * places each piece relative to the point midway between the feet of the front posts. The pieces
 * are created without mass, hung on one temporary ODE body and turned together by a single
 * rotation of it; then the body is destroyed and they keep their places. Team colour is painted
 * onto the finished list, so it takes effect only once the pieces exist.
 */
#include "objects/net.h"

#include <ode/ode.h>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "roster/color.h"
#include "roster/team.h"

namespace {

enum class shape { cylinder, box, sphere };
// A piece with none keeps the space and collision group it was created with; the other two are
// moved to their own below.
enum class role { none, frame, goal };

// Offsets are measured before the yaw is applied: X runs across the mouth, Y up, and negative Z
// toward the back. Sizes a shape does not use are 0.
struct piece_t {
    shape kind;
    float a, b, c;        // cylinder: radius, length; box: sizes; sphere: radius
    float ox, oy, oz;     // offset from the anchor
    float rx, ry, rz;     // offset rotation (Euler angles, radians)
    bool turned;          // the piece's visual turns with its offset rotation
    role collision;
    int child_group;
    int color[4];
};

constexpr int FRAME_COLOR[4] = {20, 20, 20, 255};
constexpr int MESH_COLOR[4] = {255, 255, 255, 70};
constexpr int GOAL_COLOR[4] = {255, 255, 255, 0};

}  // namespace

// Meant to run once per net, with id, position, sizes and yaw already set: pieces are appended to
// the list and the anchor pointer is overwritten.
void net::initialize()
{
    physics_instance* physics = game ? game->physics : nullptr;
    if (!physics) return;
    const float W = width, H = height, D = depth, R = radius;
    const float half_pi = 1.5707963267948966f;

    // The anchor carries every piece while they are laid out and turned.
    const bool saved_make_visuals = physics->make_visuals;
    physics->make_visuals = false;
    // The anchor is given mass so that it has a body to carry the pieces, which are made with mass
    // 0. It is created while visuals are off and so asks for none.
    anchor = physics->create_sphere(x, y, z, 1.0f, 1.0f);
    physics->make_visuals = true;

    const float Rf = 1.1f * R;  // front frame, a little heavier than the rear
    // Everything made here carries the posts child group, which later selects it for unlit drawing
    // and for the team colour.
    auto frame = [](shape k, float a, float b, float c, float ox, float oy, float oz, float rx, float ry, float rz,
                    bool turned, role r) {
        return piece_t{k, a, b, c, ox, oy, oz, rx, ry, rz, turned, r, NET_CHILD_GROUP_POSTS,
                       {FRAME_COLOR[0], FRAME_COLOR[1], FRAME_COLOR[2], FRAME_COLOR[3]}};
    };
    // Netting shares the collision role of the posts, but its own child group keeps it out of the
    // team colour.
    auto mesh = [](float a, float b, float c, float ox, float oy, float oz) {
        return piece_t{shape::box, a, b, c, ox, oy, oz, 0, 0, 0, false, role::frame, NET_CHILD_GROUP_NET,
                       {MESH_COLOR[0], MESH_COLOR[1], MESH_COLOR[2], MESH_COLOR[3]}};
    };
    // An ODE cylinder lies along Z, so a quarter turn about Y lays a bar across the mouth, one
    // about X stands a post up, and side bars need none. Netting is H + 4 high around H / 2 - 2,
    // so it reaches from 4 below the anchor up to H. The goal box is 0.4 D deep around -0.5 D:
    // with D 10 it spans -3 to -7.
    const piece_t pieces[] = {
        frame(shape::cylinder, Rf, W, 0, 0, H, 0, 0, half_pi, 0, true, role::frame),           // crossbar
        frame(shape::cylinder, Rf, H, 0, W / 2, H / 2, 0, half_pi, 0, 0, true, role::frame),   // posts
        frame(shape::cylinder, Rf, H, 0, -W / 2, H / 2, 0, half_pi, 0, 0, true, role::frame),
        frame(shape::cylinder, Rf, D, 0, W / 2, H, -D / 2, 0, 0, 0, false, role::none),        // upper side bars
        frame(shape::cylinder, Rf, D, 0, -W / 2, H, -D / 2, 0, 0, 0, false, role::none),
        frame(shape::cylinder, Rf, D, 0, W / 2, 0, -D / 2, 0, 0, 0, false, role::none),        // lower side bars
        frame(shape::cylinder, Rf, D, 0, -W / 2, 0, -D / 2, 0, 0, 0, false, role::none),
        frame(shape::cylinder, R, H, 0, W / 2, H / 2, -D, half_pi, 0, 0, true, role::none),    // rear posts
        frame(shape::cylinder, R, H, 0, -W / 2, H / 2, -D, half_pi, 0, 0, true, role::none),
        frame(shape::cylinder, R, W, 0, 0, H, -D, 0, half_pi, 0, true, role::none),            // rear bars
        frame(shape::cylinder, R, W, 0, 0, 0, -D, 0, half_pi, 0, true, role::none),
        mesh(W, 2 * R, D, 0, H, -D / 2),                                                       // top netting
        mesh(W, H + 4, 2 * R, 0, H / 2 - 2, -D),                                               // back netting
        mesh(2 * R, H + 4, D, W / 2, H / 2 - 2, -D / 2),                                       // side netting
        mesh(2 * R, H + 4, D, -W / 2, H / 2 - 2, -D / 2),
        frame(shape::sphere, R, 0, 0, -W / 2, H, 0, 0, 0, 0, false, role::none),               // corner balls
        frame(shape::sphere, R, 0, 0, W / 2, H, 0, 0, 0, 0, false, role::none),
        frame(shape::sphere, R, 0, 0, -W / 2, H, -D, 0, 0, 0, false, role::none),
        frame(shape::sphere, R, 0, 0, W / 2, H, -D, 0, 0, 0, false, role::none),
        // The goal volume sits inside the cage, so only a puck that crossed
        // the line reaches it.
        piece_t{shape::box, 0.9f * W, 0.9f * (H + 4), 0.4f * D, 0, H / 2 - 2, -0.5f * D, 0, 0, 0, false, role::goal,
                0, {GOAL_COLOR[0], GOAL_COLOR[1], GOAL_COLOR[2], GOAL_COLOR[3]}},
    };

    for (const piece_t& p : pieces) {
        physics_object* part = nullptr;
        if (p.kind == shape::cylinder)
            part = physics->create_cylinder(x, y, z, p.a, p.b, 0.0f);
        else if (p.kind == shape::box)
            part = physics->create_cube(x, y, z, p.a, p.b, p.c, 0.0f);
        else
            part = physics->create_sphere(x, y, z, p.a, 0.0f);
        // A refused piece is left out and the rest of the net is still built.
        if (!part) continue;
        part->set_color(p.color[0], p.color[1], p.color[2], p.color[3]);
        part->child_group = p.child_group;
        // Done before the attach, because rotating a geometry that hangs on a body turns the body,
        // and with it every other piece. The attach then replaces this pose for the geometry, and
        // the offset rotation supplies the turn again.
        if (p.turned) part->set_rotation(p.rx, p.ry, p.rz);
        dMatrix3 offset_rotation;
        dRFromEulerAngles(offset_rotation, p.rx, p.ry, p.rz);
        if (anchor && anchor->body) {
            // ODE accepts an offset only for a geometry that already has a body, so the attach
            // comes first.
            dGeomSetBody(part->geom, anchor->body);
            dGeomSetOffsetPosition(part->geom, p.ox, p.oy, p.oz);
            dGeomSetOffsetRotation(part->geom, offset_rotation);
        } else {
            // Without an anchor body the pieces are placed unturned.
            part->set_position(x + p.ox, y + p.oy, z + p.oz);
            dGeomSetRotation(part->geom, offset_rotation);
        }
        // The net's id goes into each colliding piece, so a contact with a post, the netting or
        // the goal volume can be traced to this net.
        if (p.collision == role::frame) {
            part->set_space(physics->space_nets);
            part->collision_group = COLLISION_GROUP_NETS;
            part->collision_group_id = id;
        } else if (p.collision == role::goal) {
            part->set_space(physics->space_goals);
            part->collision_group = COLLISION_GROUP_GOALS;
            part->collision_group_id = id;
        }
        parts.push_back(part);
    }

    // game cannot be null here, since the physics layer was reached through it.
    engine_instance* engine = game->engine;
    if (game->hooks.set_visual_flag && engine && engine->fullbright_nets) {
        for (physics_object* part : parts)
            if (part->visual && part->child_group == NET_CHILD_GROUP_POSTS && part->type != physics_object_type_box)
                game->hooks.set_visual_flag(part->visual, VISUAL_FLAG_LIGHTING, false);
    }

    // The pieces were created with visuals switched on whatever the setting was before; the
    // earlier value returns here.
    physics->make_visuals = saved_make_visuals;
    if (anchor) {
        // One rotation turns the whole net, as each piece's place is an offset from this body. It
        // has to come before the pieces are detached.
        anchor->set_rotation(0.0f, yaw, 0.0f);
        if (anchor->body) {
            // Bring every piece's cached pose up to date with the turned
            // anchor before the body goes; they keep it as static geometry.
            for (physics_object* part : parts) {
                dGeomGetPosition(part->geom);
                dGeomSetBody(part->geom, nullptr);
            }
            // Destroyed only after each piece has let go of it. The pointer is cleared so that
            // nothing reaches the dead body through the anchor.
            dBodyDestroy(anchor->body);
            anchor->body = nullptr;
        }
        dGeomSetBody(anchor->geom, nullptr);
        // The anchor stays until unload, but its sphere of radius 1 would otherwise stand as an
        // obstacle in the goal mouth.
        dGeomDisable(anchor->geom);
    }
}

// The class keyword is needed because the member named team hides the type. Null is ignored, so
// this cannot take a team away again.
void net::set_team(class team* input_team)
{
    if (!input_team) return;
    team = input_team;
    initialize_team();
}

void net::initialize_team()
{
    if (!team) return;
    team_id = team->id;
    const color* c = team->color_net;
    // A team without a net colour leaves the posts and bars as they were painted before, but its
    // id is already stored.
    if (!c) return;
    for (physics_object* part : parts)
        if (part->child_group == NET_CHILD_GROUP_POSTS) part->set_color(c->r, c->g, c->b, c->a);
}

// Nothing to do per step: the pieces have no body and stay where initialization left them.
void net::perform() {}

void net::unload()
{
    engine_instance* engine = game ? game->engine : nullptr;
    if (engine && find_in_registry(engine->nets, id)) {
        // Pieces and anchor are unloaded while the net is still registered, and the lists are
        // emptied so no stale pointer remains.
        for (physics_object* part : parts) part->unload();
        parts.clear();
        if (anchor) anchor->unload();
        anchor = nullptr;
        remove_from_registry(engine->nets, this);
    }
    // Also reached when the id is not registered, so the net must come from new and must not be
    // used afterwards.
    delete this;
}
