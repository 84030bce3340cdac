/*
 * Builds a skater's jointed body in ODE, runs its tick and takes it apart again. initialize lays
 * the parts out facing +Z, hangs plain geometries on the two bodies that carry them, joins the
 * rest with ball joints and angular motors, and turns the bodies to the spawn yaw at the end.
 * perform then calls the control steps in an order they depend on, since each reads state that
 * another one left in the skater. unload takes the skater out of its team and the registry and
 * ends in `delete this`, so the pointer is dead after a full unload.
 */
#include "skater/player.h"

#include <algorithm>
#include <cmath>

#include <ode/ode.h>

#include "app/game_instance.h"
#include "common/constants.h"
#include "engine/engine_instance.h"
#include "physics/physics_instance.h"
#include "physics/physics_joint.h"
#include "physics/physics_material.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "roster/team.h"
#include "roster/color.h"

namespace {

physics_material* make_material(physics_instance* physics, float mu, float bounce, float bounce_vel, float soft_cfm,
                                 float soft_erp)
{
    physics_material* m = physics->create_material();
    if (!m) return nullptr;
    // The flags tell ODE which fields to read: without them the bounce and softness values below
    // would be ignored and the world's ERP and CFM used. Friction needs no flag here.
    m->mode = dContactBounce | dContactSoftERP | dContactSoftCFM;  // 28
    m->mu = mu;
    m->bounce = bounce;
    m->bounce_vel = bounce_vel;
    m->soft_cfm = soft_cfm;
    m->soft_erp = soft_erp;
    return m;
}

// A part that only collides through another part's body: the body that
// create_sphere made goes at once, the geometry stays.
void make_geometry_only(physics_object* o)
{
    if (!o || !o->body) return;
    dBodyDestroy(o->body);
    // ODE has freed the body, so the pointer must go too; later code tests it to decide whether a
    // part has a body of its own.
    o->body = nullptr;
}

// A link body that only carries joints: it never reaches a collision space
// and never collides.
void make_dormant(physics_object* o)
{
    if (!o) return;
    if (o->geom) dGeomDisable(o->geom);
    // ODE wakes a disabled body at the next step when a joint ties it to an enabled one, so the
    // links still pass on forces. The disabled geometry stays off.
    if (o->body) dBodyDisable(o->body);
}

// Hangs a part's geometry on another body. The body has to be set first, because ODE keeps an
// offset only for a geometry that has one. The offset is in the carrier's frame and replaces the
// position the part was created at.
void fix_to(physics_object* part, physics_object* carrier, float ox, float oy, float oz)
{
    if (!part || !part->geom || !carrier || !carrier->body) return;
    dGeomSetBody(part->geom, carrier->body);
    dGeomSetOffsetPosition(part->geom, ox, oy, oz);
}

// Settings of one angular motor. Array entries 0, 1 and 2 are the Euler axes, the same numbers
// set_motor_stops takes.
struct motor_axes {
    float axis0[3];        // relative to the first body
    float stop_erp[3];     // per Euler axis
    float stop_cfm[3];
    float fudge;
};

// An Euler motor that holds its two bodies at the relative orientation they
// have now: every axis has both stops at 0.
physics_joint* make_motor(physics_instance* physics, physics_object* a, physics_object* b, const motor_axes& m)
{
    physics_joint* motor = physics->create_amotor(a, b);
    if (!motor) return nullptr;
    dJointID j = motor->joint;
    // Setting Euler mode makes ODE take the present relative orientation as angle zero on each
    // axis. Motors must therefore be made while the bodies are still unrotated against each other.
    dJointSetAMotorMode(j, dAMotorEuler);
    dJointSetAMotorNumAxes(j, 3);
    // Axis 0 is fixed in the first body and axis 2 in the second. Axis 1 is not set, because in
    // Euler mode ODE derives it from the other two.
    dJointSetAMotorAxis(j, 0, 1, m.axis0[0], m.axis0[1], m.axis0[2]);
    dJointSetAMotorAxis(j, 2, 2, 0, 0, 1);
    dJointSetAMotorParam(j, dParamBounce, 0);
    for (int axis = 0; axis < 3; ++axis) {
        // ODE numbers the parameters of further axes in blocks of dParamGroup, so adding 0, 1 or 2
        // blocks addresses the same parameter of axis 0, 1 or 2.
        const int group = dParamGroup * axis;
        dJointSetAMotorParam(j, dParamLoStop + group, 0);
        dJointSetAMotorParam(j, dParamHiStop + group, 0);
        dJointSetAMotorParam(j, dParamStopERP + group, m.stop_erp[axis]);
        dJointSetAMotorParam(j, dParamStopCFM + group, m.stop_cfm[axis]);
        dJointSetAMotorParam(j, dParamFudgeFactor + group, m.fudge);
    }
    return motor;
}

// erp < 0 keeps the world's default.
physics_joint* make_ball(physics_instance* physics, float dx, float dy, float dz, physics_object* a,
                         physics_object* b, float cfm, float erp)
{
    physics_joint* ball = physics->create_ball(dx, dy, dz, a, b);
    if (!ball) return nullptr;
    dJointSetBallParam(ball->joint, dParamCFM, cfm);
    // Zero is a real ERP and gets written, which is why the mark for "keep the default" is
    // negative.
    if (erp >= 0.0f) dJointSetBallParam(ball->joint, dParamERP, erp);
    return ball;
}

void set_visual_color(physics_object* o, int r, int g, int b, int a)
{
    if (o) o->set_color(r, g, b, a);
}

// Takes the pointer by reference, so the member itself ends up null and a second call does
// nothing.
template <typename T>
void unload_and_clear(T*& p)
{
    if (!p) return;
    p->unload();
    p = nullptr;
}

}  // namespace

void player::initialize(float X, float Y, float Z, float yaw)
{
    engine_instance* engine = game ? game->engine : nullptr;
    physics_instance* physics = game ? game->physics : nullptr;
    // Leaving here keeps `initialized` false, so perform skips the skater, and neither the team
    // list nor the physics switches have been touched.
    if (!physics || !physics->initialized) return;

    if (_client && _client->team) _client->team->players.push_back(this);
    if (engine && game->network_type.has_window() && engine->local_client && _client &&
        engine->local_client->id == _client->id)
        engine->local_player = this;

    // Kept for the end: the positions and offsets below all assume a skater facing +Z.
    dMatrix3 R;
    dRFromAxisAndAngle(R, 0, 1, 0, yaw);

    const bool client_role = game->network_type.is_client();
    // make_visuals belongs to the shared physics instance. It is on for the body parts and the
    // stick, off for the arm links, and put back once the joints are made; a return added in
    // between would leave it changed for others.
    const bool saved_make_visuals = physics->make_visuals;
    physics->make_visuals = true;

    // Friction is next to nothing, so the sphere slides freely; the hold against sideways drift
    // comes from the grip forces in perform_movement.
    body_material = make_material(physics, 0.0001f, 0.001f, 0.0001f, 1e-11f, 0.899f);
    upper_body_material = make_material(physics, 0.0001f, 0.00001f, 0.2f, 0.0001f, 0.59f);
    stick_material = make_material(physics, 0.99f, 0.0001f, 0.2f, 1e-8f, 0.999f);

    const float s = size;
    const float m = mass;
    const float h = handedness;

    // Tags a part as belonging to this skater, so `id` must be set before initialize. A null space
    // leaves the part's space alone, and a part that could not be created passes through as null.
    auto part = [&](physics_object* o, dSpaceID space) {
        if (!o) return o;
        o->collision_group = COLLISION_GROUP_PLAYER;
        o->collision_group_id = id;
        if (space) o->set_space(space);
        return o;
    };

    body = part(physics->create_sphere(X, Y, Z, s, m), physics->space_players);
    if (body) body->set_material(body_material);
    // The mass given to the hips, shoulders and head disappears with their bodies. With the
    // default mass of 70, the weight is 70 in body and 0.7 in upper_body, plus the tiny links and
    // the stick.
    hip_sphere_1 = part(physics->create_sphere(X - 0.75f * s, Y + s, Z, 0.8f * s, m), physics->space_players);
    make_geometry_only(hip_sphere_1);
    hip_sphere_2 = part(physics->create_sphere(X + 0.75f * s, Y + s, Z, 0.8f * s, m), physics->space_players);
    make_geometry_only(hip_sphere_2);
    // On a client the upper body is placed from the server's poses anyway.
    upper_body = part(physics->create_sphere(X, client_role ? Y : Y + 2.0f * s, Z, 0.6f * s, 0.01f * m),
                      physics->space_players);
    if (upper_body) {
        if (upper_body->body) dBodySetGravityMode(upper_body->body, 0);
        upper_body->set_material(upper_body_material);
    }
    spine_1 = part(physics->create_sphere(X, Y + 2.0f * s, Z, 0.1f * s, 0.00001f), nullptr);
    make_dormant(spine_1);
    spine_2 = part(physics->create_sphere(X, Y + 2.0f * s, Z, 0.1f * s, 0.00001f), nullptr);
    make_dormant(spine_2);
    shoulder_sphere_1 =
        part(physics->create_sphere(X - 0.75f * s, Y + s, Z, 0.8f * s, 0.01f * m), physics->space_players);
    make_geometry_only(shoulder_sphere_1);
    shoulder_sphere_2 =
        part(physics->create_sphere(X + 0.75f * s, Y + s, Z, 0.8f * s, 0.01f * m), physics->space_players);
    make_geometry_only(shoulder_sphere_2);
    head = part(physics->create_sphere(X, Y + 3.85f * s, Z + 0.25f * s, 0.75f * s, m), physics->space_players);
    make_geometry_only(head);

    // The stick: its shadow follows the engine's tool-shadow switch.
    const presentation_hooks& hooks = game->hooks;
    if (hooks.set_visual_shadows) hooks.set_visual_shadows(game, engine ? engine->shadows_tool : false);
    stick = physics->create_cube(X - hand_offset * h, Y - s / 2.0f - 0.3f * blade_height,
                                 Z + shaft_length + hand_reach, blade_thickness, blade_height, blade_length, 0.04f);
    if (stick) {
        if (stick->body) dBodySetGravityMode(stick->body, 0);
        stick->set_material(stick_material);
        stick->collision_group = COLLISION_GROUP_PLAYER_TOOL;
        // The stick carries the client's id where the other parts carry the skater's, so a reader
        // of collision_group_id must check the group first.
        stick->collision_group_id = _client ? _client->id : 0;
        stick->set_space(physics->space_player_tools);
    }
    // Switched off rather than restored, unlike make_visuals.
    if (hooks.set_visual_shadows) hooks.set_visual_shadows(game, false);

    // The arm links carry joints only: nothing to see.
    physics->make_visuals = false;
    // Handedness mirrors the hands: with the default hand_offset of -14.725, h = -1 gives X -
    // 14.725 and h = +1 gives X + 14.725.
    const float reach_x = X - hand_offset * h;
    arm_1 = part(physics->create_sphere(reach_x, Y + 3.0f * s, Z, 1.0f, 0.00001f), nullptr);
    arm_2 = part(physics->create_sphere(reach_x, Y + 3.0f * s, Z + hand_reach + s / 3.0f, 1.0f, 0.00001f), nullptr);
    arm_3 = part(physics->create_sphere(reach_x, Y + 3.0f * s, Z + hand_reach - 0.9f * s, 1.0f, 0.00001f), nullptr);
    // fabs drops the sign of hand_offset, so h alone picks the side: 14.725 * 4.42 is about 65.1
    // units, toward -X for h = -1.
    arm_4 = part(physics->create_sphere(X + std::fabs(hand_offset) * 4.42f * h, Y - s / 2.0f,
                                        Z + hand_reach + 0.9f * shaft_length, 1.0f, 0.00001f),
                 nullptr);
    arm_5 = part(physics->create_sphere(X - 1.1f * s * h, Y - s / 2.0f - blade_height / 2.0f,
                                        Z + hand_reach + shaft_length + blade_length / 2.0f, 1.0f, 0.00001f),
                 nullptr);
    for (physics_object* link : {arm_1, arm_2, arm_3, arm_4, arm_5}) make_dormant(link);

    // Invisible collision parts: the animated meshes show the skater.
    for (physics_object* o : {spine_1, spine_2, hip_sphere_1, hip_sphere_2, head}) set_visual_color(o, 255, 255, 0, 0);
    set_visual_color(body, 0, 0, 255, 0);
    for (physics_object* o : {upper_body, shoulder_sphere_1, shoulder_sphere_2}) set_visual_color(o, 255, 0, 0, 0);

    // Needs both carriers to exist. At the default size of 9.5 the hips sit 2.66 above the body's
    // centre, and the head 16.6 above and 3.8 ahead of the upper body's. The hips share one
    // centre, as do the shoulders.
    fix_to(hip_sphere_1, body, 0.0f, 0.28f * s, 0.0f);
    fix_to(hip_sphere_2, body, 0.0f, 0.28f * s, 0.0f);
    fix_to(shoulder_sphere_1, upper_body, 0.0f, s, 0.0f);
    fix_to(shoulder_sphere_2, upper_body, 0.0f, s, 0.0f);
    fix_to(head, upper_body, 0.0f, 1.75f * s, 0.4f * s);

    const float e7 = 1e-7f;
    spine_joint_1 = make_ball(physics, 0.0f, 2.0f * s, 0.0f, body, spine_1, 0.0001f, -1.0f);
    // The stops start at 0 and perform_upper_body moves them each tick: axis 1 of the first two
    // motors twists, axis 0 of the third bends. A yaw input of 0.5 puts 0.4 on each of the two,
    // 0.8 radians in all.
    spine_motor_1 = make_motor(physics, body, spine_1, {{-1, 0, 0}, {0.4f, 0.4f, 0.4f}, {e7, e7, e7}, 0.002f});
    spine_joint_2 = make_ball(physics, 0.0f, 0.0f, 0.0f, spine_1, spine_2, 1e-6f, -1.0f);
    spine_motor_2 = make_motor(physics, spine_1, spine_2, {{-1, 0, 0}, {0.4f, 0.4f, 0.4f}, {e7, e7, e7}, 0.002f});
    spine_joint_3 = make_ball(physics, 0.0f, 0.0f, 0.0f, spine_2, upper_body, 1e-6f, 0.3f);
    spine_motor_3 = make_motor(physics, spine_2, upper_body, {{-1, 0, 0}, {0.3f, 0.3f, 0.3f}, {e7, e7, e7}, 0.002f});

    // On a client these pointers stay null, which set_motor_stops and unload_and_clear both
    // accept.
    if (!client_role) {
        const float js = joint_softness;
        // Read before any step, so these anchors coincide with the links.
        float bx = X, by = Y, bz = Z;
        if (body && body->body) {
            const dReal* p = dBodyGetPosition(body->body);
            bx = static_cast<float>(p[0]);
            by = static_cast<float>(p[1]);
            bz = static_cast<float>(p[2]);
        }
        // The order of each pair matters: axis 0 follows the first body and axis 2 the second, so
        // swapping them changes what the stop angles mean.
        arm_joint_1 = make_ball(physics, 0, 0, 0, arm_1, body, 1e-6f, 0.05f);
        arm_motor_1 = make_motor(physics, arm_1, body, {{1, 0, 0}, {0.078f, 0.078f, 0.078f}, {js, js, js}, 0.1f});
        arm_joint_2 = make_ball(physics, X - bx, Y - by, Z - bz, arm_2, arm_1, 1e-7f, 0.1f);
        arm_motor_2 = make_motor(physics, arm_2, arm_1, {{1, 0, 0}, {0.078f, 0.078f, 0.078f}, {js, js, js}, 0.1f});
        arm_joint_3 = make_ball(physics, X - bx, Y - by, Z - bz, arm_3, arm_2, 1e-7f, 0.1f);
        // The added 1.0 makes axis 0 of this motor yield far more than the other two, whose stop
        // CFM is 5.2e-6 by default.
        arm_motor_3 =
            make_motor(physics, arm_3, arm_2, {{1, 0, 0}, {0.068f, 0.078f, 0.078f}, {js + 1.0f, js, js}, 0.1f});
        arm_joint_4 = make_ball(physics, 0, 0, 0, arm_4, arm_3, 1e-7f, 0.1f);
        arm_motor_4 = make_motor(physics, arm_4, arm_3, {{-1, 0, 0}, {0.078f, 0.078f, 0.078f}, {js, js, js}, 0.1f});
        arm_joint_5 = make_ball(physics, 0, 0, 0, arm_4, arm_5, 1e-8f, 0.4f);
        arm_motor_5 =
            make_motor(physics, arm_4, arm_5, {{0, 1, 0}, {0.4f, 0.4f, 0.4f}, {1e-8f, 1e-8f, 1e-8f}, 20.0f});
        stick_joint = make_ball(physics, 0, 0, 0, stick, arm_5, 1e-8f, 0.4f);
        stick_motor =
            make_motor(physics, stick, arm_5, {{-1, 0, 0}, {0.4f, 0.4f, 0.4f}, {1e-9f, 1e-8f, 1e-8f}, 20.0f});
    }

    physics->make_visuals = saved_make_visuals;
    physics->process();

    // A client's poses come from the server: the physics step must not move
    // the visuals it places itself.
    if (client_role) {
        for (physics_object* o : {stick, body, upper_body})
            if (o) o->sync_visual = false;
    }
    // Stick, meshes and eyes, where there is a window.
    if (hooks.build_skater_look) hooks.build_skater_look(this);

    // Each body turns about its own centre; the parts stay where they were
    // placed.
    for (physics_object* o : {body, upper_body, stick, spine_1, spine_2, arm_1, arm_2, arm_3, arm_4, arm_5})
        if (o && o->body) dBodySetRotation(o->body, R);
    // Set last, as perform does nothing before it. Giving the bodies the same rotation keeps their
    // relative orientations, so the motors' zero angles still hold.
    initialized = true;
}

void player::initialize_team()
{
    if (game && game->hooks.paint_skater_look) game->hooks.paint_skater_look(this);
}

// Leaves the team list first, even for a skater the registry does not know; such a skater is then
// neither released nor deleted. Since a full run deletes the object, it must live on the heap.
void player::unload()
{
    // The skater's own team pointer is used: the client's may already be
    // cleared when the mod unloads.
    class team* listed = team ? team : (_client ? _client->team : nullptr);
    if (listed) {
        auto& list = listed->players;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    engine_instance* engine = game ? game->engine : nullptr;
    if (!engine || !find_in_registry(engine->players, id)) return;

    if (game->hooks.release_skater_look) game->hooks.release_skater_look(this);
    unload_and_clear(body_material);
    unload_and_clear(stick_material);
    unload_and_clear(upper_body_material);
    // The lists hold addresses of the members, so the members themselves are cleared and not
    // copies.
    for (physics_object** o : {&arm_1, &arm_2, &arm_3, &arm_4, &spine_1, &spine_2, &arm_5, &head, &shoulder_sphere_1,
                               &shoulder_sphere_2, &hip_sphere_1, &hip_sphere_2, &stick, &upper_body, &body})
        unload_and_clear(*o);
    for (physics_joint** j :
         {&arm_joint_1, &arm_motor_1, &arm_joint_2, &arm_motor_2, &arm_joint_3, &arm_motor_3, &arm_joint_4,
          &arm_motor_4, &arm_joint_5, &arm_motor_5, &stick_joint, &stick_motor, &spine_joint_3, &spine_motor_3,
          &spine_joint_1, &spine_motor_1, &spine_joint_2, &spine_motor_2})
        unload_and_clear(*j);

    if (engine->local_player && engine->local_player->id == id) {
        engine->local_player = nullptr;
        if (engine->local_client) engine->local_client->player = nullptr;
    }
    // Must come before the delete: perform looks the id up in the engine to learn whether this
    // skater still exists.
    remove_from_registry(engine->players, this);
    delete this;
}

// The order carries data: perform_limits cleans the input before it is used, and
// perform_stand_upright sets `upright`, which perform_movement reads. Crouch and air values go the
// other way, from perform_movement into the next tick's balance. A bot's new move, turn and action
// count in this tick, but its upper-body angles reach the spine motors in the next.
void player::perform()
{
    if (!initialized || !body || !body->body) return;
    // A trigger callback run from the contacts may take this skater out of
    // play, which deletes it.
    engine_instance* engine = game ? game->engine : nullptr;
    // Copied to locals because no member may be read once the skater is deleted. The check below
    // compares the pointer without following it.
    const int32_t my_id = id;
    player* const self = this;
    perform_collisions();
    if (engine && engine->get_player_by_id(my_id) != self) return;
    perform_limits();
    perform_upper_body();
    perform_stick();
    perform_stand_upright();
    if (_client && _client->is_bot) perform_bot();
    perform_movement();
}

void player::super_jump()
{
    // Fifteen times the push of an ordinary jump: the default jump_force is 20580, so 308700
    // before STEP_MULTIPLIER.
    const float force = 15.0f * STEP_MULTIPLIER * jump_force;
    if (body && body->body) dBodyAddForce(body->body, 0.0, force, 0.0);
    if (upper_body && upper_body->body) dBodyAddForce(upper_body->body, 0.0, 0.001 * force, 0.0);
}

void player::eliminate()
{
    if (_client) _client->eliminate();
}

void player::uneliminate()
{
    if (_client) _client->uneliminate();
}

client* player::get_client()
{
    return _client;
}
