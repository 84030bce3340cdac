// The stick and the skater's contacts. The stick is never moved directly: the
// arm motors' stops are set every tick so that they pull the stick toward the
// pose the inputs ask for. The contact records of the last physics step give
// the stick sounds, the camera target, trigger callbacks, landings and the
// stagger after a collision with another skater.

#include <cmath>
#include <string>

#include <ode/ode.h>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "engine/game_action.h"
#include "network/network_messages_play.h"
#include "objects/active_object.h"
#include "objects/game_object.h"
#include "physics/physics_collision.h"
#include "physics/physics_joint.h"
#include "physics/physics_material.h"
#include "physics/physics_object.h"
#include "common/script_port.h"
#include "skater/player.h"

namespace {

constexpr float HALF_PI = 1.5707964f;
constexpr float PI_F = 3.1415927f;

void set_joint_cfm(physics_joint* j, float cfm)
{
    if (j && j->joint) dJointSetBallParam(j->joint, dParamCFM, cfm);
}

void set_motor_param_all_axes(physics_joint* motor, int param, float value)
{
    if (!motor || !motor->joint) return;
    for (int axis = 0; axis < 3; ++axis) dJointSetAMotorParam(motor->joint, param + dParamGroup * axis, value);
}

void set_motor_param(physics_joint* motor, int axis, int param, float value)
{
    if (motor && motor->joint) dJointSetAMotorParam(motor->joint, param + dParamGroup * axis, value);
}

// Runs "void <callback>(player &this_player)" where the match is simulated.
// A callback may take the skater out of play (eliminate, a team change), which
// deletes it: the result says whether `skater` still exists afterwards, and
// the caller must not touch it otherwise.
bool run_trigger_callback(game_instance* game, const std::string& callback, player& skater)
{
    if (!game || game->network_type.is_client() || callback.empty() || !game->scripts || !game->engine) return true;
    engine_instance* engine = game->engine;
    const int32_t id = skater.id;
    player* const self = &skater;
    game->scripts->run_void_function_player("void " + callback + "(player &this_player)", skater);
    return engine->get_player_by_id(id) == self;
}

}  // namespace

void player::perform_stick()
{
    pitch_swing = 0.003f * pitch_swing + (input.stick_pitch - prev_stick_pitch);
    yaw_swing = 0.003f * yaw_swing + (input.stick_yaw - prev_stick_yaw);
    prev_stick_pitch = input.stick_pitch;
    prev_stick_yaw = input.stick_yaw;

    // A stick held against the boards or a trigger stiffens the shoulders.
    const float shoulder_cfm = stick_block_steps > 0 && on_ice ? 1e-8f : 0.0f;
    set_joint_cfm(arm_joint_1, shoulder_cfm);
    set_joint_cfm(arm_joint_2, shoulder_cfm);

    // The blade grips less while it is swung up or down.
    if (stick_material) stick_material->mu = std::fabs(0.8f - 4.0f * std::fabs(pitch_swing)) + joint_softness;

    // A fast sideways swing loosens the arm so that it follows the input.
    const float looseness = std::fabs(yaw_swing) * 1e-6f + joint_softness;
    const float stiffness = std::fabs(yaw_swing) * 0.005f + 0.1f;
    for (physics_joint* motor : {arm_motor_1, arm_motor_2, arm_motor_3, arm_motor_4})
        set_motor_param_all_axes(motor, dParamStopCFM, looseness);
    for (physics_joint* motor : {arm_motor_1, arm_motor_2, arm_motor_3}) {
        set_motor_param(motor, 0, dParamStopERP, 2.0f * stiffness);
        set_motor_param(motor, 1, dParamStopERP, stiffness);
        set_motor_param(motor, 2, dParamStopERP, stiffness);
    }
    set_motor_param_all_axes(arm_motor_4, dParamStopERP, stiffness);

    const float roll_scale = 0.95f;
    set_motor_stops(stick_motor, 0, std::fabs(input.stick_roll) * PI_F * 0.034f * roll_scale);
    set_motor_stops(stick_motor, 2, input.stick_roll * PI_F * 0.235f * roll_scale);
    set_motor_stops(stick_motor, 1, input.stick_roll * PI_F * 0.13f * roll_scale);

    float pitch = input.stick_pitch > 0.0f ? 0.65f * input.stick_pitch : 0.45f * input.stick_pitch;
    if (input.stick_pitch > -0.8f && stick && stick->body)  // a swung stick is pressed to the ice
        dBodyAddForce(stick->body, 0.0, -5.0f * std::fabs(yaw_swing) * mass * STEP_MULTIPLIER, 0.0);
    float yaw = 0.8f * input.stick_yaw;
    float tilt = 0.0f;
    if (pitch < -0.76f) pitch = -0.76f;
    if (on_ice) {
        tilt = range_float(-0.9f * lean_z, -0.1f * PI_F, 0.1f * PI_F);
        pitch += 0.1f * std::fabs(lean_x);
    }
    if (air_steps > 14) {
        // In the air the blade lifts slowly, however hard it is pushed.
        pitch = std::min(pitch, static_cast<float>(air_steps - 15) * 0.007f);
        pitch = std::min(pitch, 1.55f);
    } else if (input.stick_pitch > 0.0f) {
        pitch = 0.0f;
    }
    pitch += 0.03f * std::fabs(input.stick_roll);

    yaw = max_float(yaw, HALF_PI);
    set_motor_stops(arm_motor_1, 1, yaw);
    set_motor_stops(arm_motor_2, 1, yaw);
    pitch = max_float(pitch, HALF_PI);
    set_motor_stops(arm_motor_3, 0, pitch);
    tilt = max_float(tilt, HALF_PI / 2.0f);
    set_motor_stops(arm_motor_1, 2, tilt);
    set_motor_stops(arm_motor_2, 2, tilt);

    if (input.stick_pitch > 0.0f) set_motor_stops(arm_motor_4, 1, handedness * 0.6f * input.stick_pitch);
}

void player::perform_collisions()
{
    engine_instance* engine = game ? game->engine : nullptr;

    if (stick && engine) {
        for (physics_collision* record : stick->collisions_first) {
            physics_object* other = record ? record->other : nullptr;
            if (!other) continue;
            switch (other->collision_group) {
            case COLLISION_GROUP_ACTIVE_OBJECT: {
                const int32_t now = process_time_ms();
                if (last_stick_sound_time + 100 < now) {
                    last_stick_sound_time = now;
                    int slot = -1;
                    if (record->depth > 0.14f && std::fabs(yaw_swing) > 0.15f)
                        slot = GAME_SOUND_PUCK_SLAP;
                    else if (record->depth > 0.075f)
                        slot = GAME_SOUND_PUCK_TAP;
                    if (slot >= 0 && other->geom) {
                        const dReal* p = dGeomGetPosition(other->geom);
                        game_action* action = engine->create_game_action();
                        action->type = GAME_ACTION_TYPE_3D_SOUND;
                        action->param_0 = slot;
                        action->param_4 = 1;
                        action->param_5 = static_cast<int32_t>(p[0]);
                        action->param_6 = static_cast<int32_t>(p[1]);
                        action->param_7 = static_cast<int32_t>(p[2]);
                        engine->game_actions.push_back(action);
                    }
                }
                if (!target_object || target_object->id != other->collision_group_id) {
                    // The camera follows the last object the stick touched;
                    // a network user's camera is told so by the server.
                    if (active_object* touched = engine->get_active_object_by_id(other->collision_group_id)) {
                        engine->server_send_to(_client, focus_active_object_message{touched->id});
                        target_object = touched;
                    }
                }
                break;
            }
            case COLLISION_GROUP_TRIGGER: {
                game_object* trigger = engine->get_game_object_by_id(other->collision_group_id);
                if (trigger && trigger->has_tool_trigger &&
                    !run_trigger_callback(game, trigger->tool_trigger_callback, *this))
                    return;
                stick_block_steps = 100;
                break;
            }
            case COLLISION_GROUP_ENVIRONMENT:
                stick_block_steps = 100;
                break;
            default:
                break;
            }
        }
    }

    if (on_ice) {
        if (bump_steps > 0) --bump_steps;
        if (stick_block_steps > 0) --stick_block_steps;
    }

    bool landed = false;
    if (body && body->body) {
        for (physics_collision* record : body->collisions_first) {
            physics_object* other = record ? record->other : nullptr;
            if (!other) continue;
            switch (other->collision_group) {
            case COLLISION_GROUP_GROUND:
            case COLLISION_GROUP_CUSTOM_GROUND:
                air_steps = 0;
                if (!on_ice && air_factor > 0.0f && dBodyGetLinearVel(body->body)[1] < 6.0) {
                    on_ice = true;
                    air_factor = 0.0f;
                    landed = true;
                    for (physics_object* o : {upper_body, body}) {
                        if (!o || !o->body) continue;
                        const dReal* v = dBodyGetLinearVel(o->body);
                        dBodySetLinearVel(o->body, v[0], 0.2 * v[1], v[2]);
                    }
                }
                break;
            case COLLISION_GROUP_PLAYER:
                // Moving fast forward shrugs a bump off; skating backward
                // staggers twice as long as standing.
                bump_steps = static_cast<int32_t>((1.0f - speed_ratio) * 8.0f);
                break;
            case COLLISION_GROUP_TRIGGER:
                if (engine) {
                    game_object* trigger = engine->get_game_object_by_id(other->collision_group_id);
                    if (trigger && trigger->has_player_trigger &&
                        !run_trigger_callback(game, trigger->player_trigger_callback, *this))
                        return;
                }
                break;
            default:
                break;
            }
        }
    }

    if (!landed) {
        ++air_steps;
        if (air_steps > 8) on_ice = false;
    }
}
