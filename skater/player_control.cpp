// Control and balance of a skater: input limits, the upper body's twist and
// bend, the balance controller and skating (thrust, grip, braking, turning,
// crouching, jumping). Forces are scaled by STEP_MULTIPLIER like gravity;
// "relative" forces and torques are in the body's own frame, where +Z is
// forward and +Y up.

#include <algorithm>
#include <array>
#include <cmath>

#include <ode/ode.h>

#include "common/constants.h"
#include "common/helpers.h"
#include "physics/physics_joint.h"
#include "physics/physics_material.h"
#include "physics/physics_object.h"
#include "skater/player.h"

namespace {

constexpr float HALF_PI = 1.5707964f;  // single precision on purpose
constexpr float PI_F = 3.1415927f;
constexpr float M = STEP_MULTIPLIER;

}  // namespace

// Both stops of one motor axis to the same angle. The low stop is written a
// second time because ODE may refuse a low stop above the current high one.
void player::set_motor_stops(physics_joint* motor, int axis, float angle)
{
    if (!motor || !motor->joint) return;
    const int group = dParamGroup * axis;
    dJointSetAMotorParam(motor->joint, dParamLoStop + group, angle);
    dJointSetAMotorParam(motor->joint, dParamHiStop + group, angle);
    dJointSetAMotorParam(motor->joint, dParamLoStop + group, angle);
}

void player::perform_limits()
{
    input.sanitize();
}

void player::set_input(const skater_input& next)
{
    input = next;
    input.sanitize();
}

void player::perform_upper_body()
{
    // The twist is shared by two spine links, so the upper body turns by 1.6
    // times the input in all.
    set_motor_stops(spine_motor_1, 1, 0.8f * input.upper_body_yaw);
    set_motor_stops(spine_motor_2, 1, 0.8f * input.upper_body_yaw);
    set_motor_stops(spine_motor_3, 0, range_float(input.upper_body_pitch, -HALF_PI, 0.75f * HALF_PI));
}

void player::perform_stand_upright()
{
    if (!body || !body->body) return;
    dBodyID b = body->body;
    if (!on_ice && dBodyGetLinearVel(b)[1] < 0.0) return;  // falling through the air: no balance

    float strength = 1.0f - air_factor - 0.9f * crouch_amount;
    if (fallen) {
        if (fall_timer > 0.0f) {
            if (on_ice) fall_timer -= 1.0f;
            weakness = 1.0f;
            strength = 0.01f;  // limp while the timer runs
        } else {
            fall_timer = 0.0f;
            if (on_ice) {
                weakness *= 0.9999f;
                if (upright) weakness *= 0.9794f;
            }
            if (weakness > 0.5f) {
                strength -= weakness;
            } else {
                if (upright && on_ice) {
                    fallen = false;
                    weakness = 0.0f;
                }
                if (bump_steps > 0) strength *= 0.15f;
            }
        }
    }
    if (strength <= 0.0f) return;

    const std::array<double, 3> angles = dBodyGetPitchYawRoll(b);
    lean_x = static_cast<float>(angles[0]);
    heading = static_cast<float>(angles[1]);
    lean_z = static_cast<float>(angles[2]);
    upright = lean_x > -PI_F / 7.0f && lean_x < PI_F / 7.0f && lean_z > -PI_F / 4.0f && lean_z < PI_F / 4.0f;

    if (!upright && !fallen) {
        fallen = true;
        fall_timer = 7.0f;
    }
    if (fall_timer > 0.0f) {
        const dReal* w = dBodyGetAngularVel(b);
        dBodySetAngularVel(b, w[0], 0.99 * w[1], w[2]);
        if (!upright && fallen && fall_timer < 10.0f) fall_timer += 1.0f;
        if (upright && fallen && on_ice) fall_timer *= 0.9f;
    }

    if (bump_steps <= 0) {
        const dReal* w = dBodyGetAngularVel(b);
        const double s = strength;
        double tilt_damp = 0.095, yaw_damp = 0.014;
        if (!upright) tilt_damp = 0.096;
        else if (crouching) yaw_damp = 0.002;  // a crouched skater keeps its spin
        dBodySetAngularVel(b, w[0] * (1.0 - tilt_damp * s), w[1] * (1.0 - yaw_damp * s), w[2] * (1.0 - tilt_damp * s));
    }

    if (upper_body && upper_body->body) {
        const dReal* v = dBodyGetLinearVel(upper_body->body);
        const double k = 1.0 - 0.008 * strength;
        dBodySetLinearVel(upper_body->body, v[0] * k, v[1] * k, v[2] * k);
    }

    if (bump_steps <= 0) {
        const float pull_x = upright ? 570.0f : 470.0f;
        const float pull_z = upright ? 640.0f : 540.0f;
        dBodyAddRelTorque(b, -pull_x * lean_x * mass * M * strength, 0.0, -pull_z * lean_z * mass * M * strength);
    }
}

void player::perform_movement()
{
    if (!body || !body->body) return;
    dBodyID b = body->body;
    const dReal* v = dBodyGetLinearVel(b);
    dVector3 local;
    dBodyVectorFromWorld(b, v[0], v[1], v[2], local);
    const float lx = static_cast<float>(local[0]);
    const float lz = static_cast<float>(local[2]);
    const float wy = static_cast<float>(dBodyGetAngularVel(b)[1]);
    const float T = turn_torque;
    const float F = skate_force;
    const float m = mass;

    forward_speed = lz;
    if (!crouching) direction = lz < 0.0f ? -1 : 1;
    const float speed = std::fabs(lz);
    speed_ratio = lz / max_speed;
    const float r = std::fabs(speed_ratio);

    crouching = false;
    if (on_ice && input.action == LEG_STATE_CROUCH) {
        crouching = true;
        grip *= 0.5f;
        crouch_amount = std::min(1.0f, crouch_amount + 0.005f);
    }
    if (!crouching && crouch_amount > 0.0f) crouch_amount *= 0.97f;

    if (!on_ice)
        air_factor = std::min(1.0f, air_factor + 0.01f);
    else if (air_factor < 0.1f)
        air_factor = 0.0f;
    else
        air_factor *= 0.9f;

    const bool stopping = input.move == MOVEMENT_STATE_STOPPED;
    if (on_ice && !crouching && upright && !stopping) {
        // Sideways sliding is cancelled and turned into speed along the
        // direction of travel: the blades bite.
        dBodyAddRelForce(b, -420.0f * lx * grip * m, 0.0, 0.0);
        dBodyAddRelForce(b, 0.0, 0.0, 28.0f * std::fabs(std::trunc(lx)) * grip * m * static_cast<float>(direction));
    }
    if (stopping && on_ice && upright) {
        dBodyAddRelForce(b, 0.0, 0.0, -30.0f * lz * grip * m);
        dBodyAddRelForce(b, -42.0f * lx * grip * m, 0.0, 0.0);
    }
    if (grip < 1.0f && !crouching) grip = std::min(1.0f, grip + 0.01f);

    if (body_material) {
        body_material->soft_cfm = crouch_amount * 0.00019f * m + 5e-8f;
        body_material->soft_erp = 5e-8f;
    }
    for (physics_object* o : {body, upper_body}) {
        if (!o || !o->body) continue;
        dBodySetLinearDamping(o->body, 0.0001);
        dBodySetAngularDamping(o->body, 0.0001);
    }

    if (!crouching)
        dBodyAddRelTorque(b, r * 1400.0f * M, 0.0, 0.0);  // lean into the speed
    else if (upright)
        dBodyAddRelTorque(b, std::fabs(crouch_amount) * (2200.0f - 1000.0f * input.stick_pitch) * M, 0.0,
                          -30.0f * M * wy);

    if (upright) {
        const bool may_push = on_ice && !crouching && speed < max_speed;
        if (input.move == MOVEMENT_STATE_FORWARD) {
            if (lz < 0.0f) dBodyAddRelForce(b, 0.0, 0.0, 4.0f * M * F);  // moving backward: dig in harder
            if (may_push) dBodyAddRelForce(b, 0.0, 0.0, 2.0f * M * F);
        } else if (input.move == MOVEMENT_STATE_BACKWARD) {
            if (lz > 0.0f) dBodyAddRelForce(b, 0.0, 0.0, -4.0f * M * F);
            if (may_push) dBodyAddRelForce(b, 0.0, 0.0, -2.0f * M * F);
        }
    }

    // Turning: left is a negative torque about world Y.
    if (input.turn == TURNING_STATE_LEFT || input.turn == TURNING_STATE_RIGHT) {
        const bool left = input.turn == TURNING_STATE_LEFT;
        const float sign = left ? -1.0f : 1.0f;
        if (stopping && on_ice && !crouching) {
            // A hockey stop with a turn spins the other way and slides sideways.
            if (left)
                dBodyAddRelTorque(b, 0.0, 0.3f * M * T, 0.0);
            else
                dBodyAddTorque(b, 0.0, -0.3f * M * T, 0.0);
            dBodyAddRelForce(b, sign * 7.0f * M * F, 0.0, 0.0);
        } else if (crouching) {
            const float limit = 4.0f * max_turn_rate;
            if (left ? wy > -limit : wy < limit) {
                dBodyAddTorque(b, 0.0, sign * 0.61f * M * T * (crouch_amount + 1.0f), 0.0);
                dBodyAddRelTorque(b, 0.0, 0.0, wy * (-2.0f * r - 6.0f) * M * static_cast<float>(direction));
            }
        } else if (on_ice && upright) {
            if (left ? wy > -max_turn_rate : wy < max_turn_rate)
                dBodyAddTorque(b, 0.0,
                               sign * M * (T - 0.5f * T * r - 0.5f * T * input.upper_body_pitch * static_cast<float>(direction)),
                               0.0);
            dBodyAddRelTorque(b, 0.0, 0.0, -0.0038f * M * m * wy * forward_speed);
        } else if (!stopping && upright) {
            const float limit = 1.75f * max_turn_rate;
            if (left ? wy > -limit : wy < limit) dBodyAddRelTorque(b, 0.0, sign * 0.02f * M * m * T, 0.0);
        }
    } else {
        dBodyAddRelTorque(b, 0.0, -2.0f * M * m * wy, 0.0);  // yaw damping
    }

    if (input.action == LEG_STATE_JUMP && on_ice) {
        dBodyAddForce(b, 0.0, M * jump_force, 0.0);
        if (upper_body && upper_body->body) dBodyAddForce(upper_body->body, 0.0, 0.001f * M * jump_force, 0.0);
        dBodyAddRelTorque(b, M * jump_force, 0.0, 0.0);
    }
}
