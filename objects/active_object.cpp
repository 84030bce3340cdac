#include "objects/active_object.h"

#include <cmath>
#include <string>

#include <ode/ode.h>

#include "app/game_instance.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "engine/game_action.h"
#include "network/network_messages_listing.h"
#include "network/network_messages_play.h"
#include "objects/game_object.h"
#include "objects/net.h"
#include "physics/physics_collision.h"
#include "physics/physics_instance.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "common/script_port.h"
#include "skater/player.h"

namespace {

// A contact or stick touch keeps its state this many steps after the last
// record, so one missed contact on bumpy ice does not flicker the state.
constexpr int STATE_HOLD_STEPS = 3;
// The puck bounces off the ice only when it falls faster than this (units/s).
constexpr dReal PUCK_BOUNCE_SPEED = -200.0;
// Extra pull toward the ice in the air, per unit of mass: a lifted puck
// comes down quickly instead of floating.
constexpr float PUCK_AIR_PULL = -10590.0f;
constexpr dReal GLIDE_FACTOR = 0.9985;
constexpr dReal SPEED_LIMIT = 6000.0;
constexpr dReal SPEED_LIMIT_FACTOR = 0.996;
// Faster than this (units/s) the solver has flung the object, not a stick
// or a skater: shots stay near SPEED_LIMIT. In bots' matches a puck went
// off straight up at tens of thousands of units a second, and once
// hundreds of millions of units away within a tenth of a second, beyond
// every out-of-play volume, and play stood still until the period ran out.
constexpr dReal RUNAWAY_SPEED = 20000.0;
constexpr int BOARD_SOUND_INTERVAL_MS = 200;
constexpr int POST_SOUND_INTERVAL_MS = 100;
constexpr float BOARD_SOUND_MIN_DEPTH = 0.15f;
constexpr int BOARD_QUIET_STEPS = 5;

}  // namespace

void active_object::initialize()
{
    if (type == ACTIVE_OBJECT_TYPE_PUCK)
        build_puck();
    else if (type >= ACTIVE_OBJECT_TYPE_CUBE && type <= ACTIVE_OBJECT_TYPE_CYLINDER)
        build_primitive();

    // Mesh, textures and shadow, where there is a window.
    if (game && game->hooks.build_active_object_look) game->hooks.build_active_object_look(this);

    engine_instance* engine = game ? game->engine : nullptr;

    if (engine) engine->server_broadcast(listing());
}

void active_object::build_primitive()
{
    physics_instance* physics = game ? game->physics : nullptr;
    if (!physics) return;
    physics->make_visuals = true;
    if (type == ACTIVE_OBJECT_TYPE_CUBE) {
        _physics_object = physics->create_cube(x, y, z, width, height, depth, mass);
    } else if (type == ACTIVE_OBJECT_TYPE_SPHERE) {
        _physics_object = physics->create_sphere(x, y, z, radius, mass);
    } else {
        _physics_object = physics->create_cylinder(x, y, z, radius, static_cast<float>(length), mass);
    }
    if (_physics_object) {
        _physics_object->set_space(physics->space_active_objects);
        _physics_object->collision_group = COLLISION_GROUP_ACTIVE_OBJECT;
        _physics_object->collision_group_id = id;
        // Stiffer on the ice than the puck: these roll and tumble.
        _physics_object->contact_softness = 0.02f;
    }
    initialized = true;
}

void active_object::build_puck()
{
    physics_instance* physics = game ? game->physics : nullptr;
    if (!physics) return;
    const bool saved_make_visuals = physics->make_visuals;
    physics->make_visuals = true;
    if (game->hooks.set_visual_shadows) game->hooks.set_visual_shadows(game, false);

    // A box across the puck's width; five more turned by 18° steps make the
    // rim round enough to roll and glance off like a disc.
    const float across = radius * 1.75f;
    const float thick = static_cast<float>(length);
    _physics_object = physics->create_cube(x, y, z, across, thick, across, mass);
    if (_physics_object) {
        _physics_object->set_space(physics->space_active_objects);
        // A client places the visual itself from the smoothed snapshots.
        if (game->network_type.is_client()) _physics_object->sync_visual = false;
        _physics_object->collision_group = COLLISION_GROUP_ACTIVE_OBJECT;
        _physics_object->collision_group_id = id;
        _physics_object->set_color(15, 15, 15, 240);
        if (_physics_object->body) {
            dBodySetLinearDamping(_physics_object->body, 0.00001);
            dBodySetAngularDamping(_physics_object->body, 0.0);
        }

        physics->make_visuals = false;
        for (int i = 1; i <= 5; ++i) {
            physics_object* part = physics->create_cube(x, y, z, across, thick, across, mass / 20.0f);
            if (!part) continue;
            // Only the shape is wanted: the main body carries mass and inertia.
            if (part->body) {
                dBodyDestroy(part->body);
                part->body = nullptr;
            }
            dMatrix3 turn;
            dRFromEulerAngles(turn, 0, i * 0.31415927, 0);
            if (_physics_object->body) {
                dGeomSetBody(part->geom, _physics_object->body);
                dGeomSetOffsetPosition(part->geom, 0, 0, 0);
                dGeomSetOffsetRotation(part->geom, turn);
            } else {
                // A puck without a body (mass 0) is a static disc.
                dGeomSetRotation(part->geom, turn);
            }
            part->collision_group = COLLISION_GROUP_ACTIVE_OBJECT;
            part->collision_group_id = id;
            part->set_space(physics->space_active_objects);
            extra_parts.push_back(part);
        }
    }

    physics->make_visuals = saved_make_visuals;
    initialized = true;
}

active_object_listing_message active_object::listing() const
{
    active_object_listing_message m;
    m.id = id;
    m.properties = {{NETWORK_DATA_TYPE_TYPE, type},
                    {NETWORK_DATA_TYPE_LENGTH, length},
                    {NETWORK_DATA_TYPE_RADIUS, radius},
                    {NETWORK_DATA_TYPE_MASS, mass},
                    {NETWORK_DATA_TYPE_POSITION, float3{x, y, z}},
                    {NETWORK_DATA_TYPE_SIZE_3D, float3{width, height, depth}}};
    return m;
}

void active_object::queue_sound(int slot, const physics_object* at, bool with_position)
{
    engine_instance* engine = game ? game->engine : nullptr;
    if (!engine) return;
    game_action* action = engine->create_game_action();
    action->type = GAME_ACTION_TYPE_3D_SOUND;
    action->param_0 = slot;
    if (with_position) {
        action->param_4 = 1;
        if (at && at->geom) {
            const dReal* p = dGeomGetPosition(at->geom);
            action->param_5 = static_cast<int32_t>(p[0]);
            action->param_6 = static_cast<int32_t>(p[1]);
            action->param_7 = static_cast<int32_t>(p[2]);
        }
    }
    engine->game_actions.push_back(action);
}

bool active_object::perform_collisions()
{
    engine_instance* engine = game ? game->engine : nullptr;
    physics_object* main = _physics_object;
    bool ground_seen = false;
    bool stick_seen = false;

    if (engine && main && (!main->collisions_first.empty() || !main->collisions_second.empty())) {
        const int32_t now = process_time_ms();
        dBodyID body = main->body;

        // Boards, glass and trigger volumes share this: a sound at most every
        // 200 ms, and none while the quiet counter of the last hit runs.
        auto hit_wall = [&](const physics_collision* record) {
            const physics_object* other = record->other;
            if (sound_quiet_steps <= 0) {
                if (last_sound_time + BOARD_SOUND_INTERVAL_MS < now && record->depth > BOARD_SOUND_MIN_DEPTH) {
                    last_sound_time = now;
                    if (other->child_group == ENVIRONMENT_CHILD_GROUP_BOARDS)
                        queue_sound(GAME_SOUND_PUCK_BOARDS, other, true);
                    else if (other->child_group == ENVIRONMENT_CHILD_GROUP_GLASS)
                        queue_sound(GAME_SOUND_PUCK_GLASS, other, true);
                }
            }
            sound_quiet_steps = BOARD_QUIET_STEPS;
        };

        // A script callback may remove objects, this one included, and the
        // records with them: iterate by index and stop when this is gone.
        const int32_t own_id = id;
        for (std::size_t i = 0; i < main->collisions_first.size(); ++i) {
            const physics_collision* record = main->collisions_first[i];
            physics_object* other = record ? record->other : nullptr;
            if (!other) continue;
            switch (other->collision_group) {
            case COLLISION_GROUP_GROUND:
                steps_without_ground = 0;
                on_ground = true;
                ground_seen = true;
                if (type == ACTIVE_OBJECT_TYPE_PUCK && body) {
                    const dReal* v = dBodyGetLinearVel(body);
                    if (v[1] < PUCK_BOUNCE_SPEED) {
                        const dReal* w = dBodyGetAngularVel(body);
                        dBodySetLinearVel(body, v[0], -0.6 * v[1], v[2]);
                        dBodySetAngularVel(body, w[0], 0.9 * w[1], w[2]);
                    }
                }
                break;
            case COLLISION_GROUP_ENVIRONMENT:
                hit_wall(record);
                break;
            case COLLISION_GROUP_NETS:
                if (other->child_group == NET_CHILD_GROUP_POSTS && last_sound_time + POST_SOUND_INTERVAL_MS < now) {
                    last_sound_time = now;
                    if (game->sound_enabled && game->hooks.play_sound_at && other->geom) {
                        const dReal* p = dGeomGetPosition(other->geom);
                        game->hooks.play_sound_at(game, engine->sounds[GAME_SOUND_PUCK_POST], static_cast<float>(p[0]),
                                                  static_cast<float>(p[1]), static_cast<float>(p[2]), 100.0f);
                    }
                    queue_sound(GAME_SOUND_PUCK_POST, other, false);
                }
                break;
            case COLLISION_GROUP_GOALS:
                // After a goal the puck may rest in the volume until play restarts.
                if (engine->game_state == GAME_STATE_TEAM_POINT) break;
                engine->trigger_goal(this, engine->get_net_by_id(other->collision_group_id));
                break;
            case COLLISION_GROUP_TRIGGER: {
                game_object* trigger = engine->get_game_object_by_id(other->collision_group_id);
                if (trigger && trigger->has_active_object_trigger && game->network_type.simulates() && game->scripts) {
                    game->scripts->run_void_function_active_object(
                        "void " + trigger->active_object_trigger_callback + "(active_object &this_active_object)",
                        *this);
                    if (engine->get_active_object_by_id(own_id) != this) return false;
                }
                hit_wall(record);
                break;
            }
            default:
                break;
            }
        }

        for (const physics_collision* record : main->collisions_second) {
            const physics_object* other = record ? record->other : nullptr;
            if (!other) continue;
            if (other->collision_group == COLLISION_GROUP_GROUND) {
                if (body) {
                    const dReal* v = dBodyGetLinearVel(body);
                    dBodySetLinearVel(body, v[0], 0.1 * v[1], v[2]);
                }
            } else if (other->collision_group == COLLISION_GROUP_PLAYER_TOOL) {
                stick_touch(other->collision_group_id);
                stick_seen = true;
            }
        }
    }

    // The puck's rim is six boxes on one body; a blade often meets only one
    // of the turned ones (their corners stand out past the main box). Such a
    // touch is as much a touch: it must count for the touch state and for
    // who gets the goal.
    if (engine) {
        for (const physics_object* part : extra_parts) {
            if (!part) continue;
            for (const physics_collision* record : part->collisions_second) {
                const physics_object* other = record ? record->other : nullptr;
                if (!other || other->collision_group != COLLISION_GROUP_PLAYER_TOOL) continue;
                stick_touch(other->collision_group_id);
                stick_seen = true;
            }
        }
    }

    if (sound_quiet_steps > 0) --sound_quiet_steps;
    if (!stick_seen && ++steps_without_stick > STATE_HOLD_STEPS) stick_touching = false;
    if (!ground_seen && ++steps_without_ground > STATE_HOLD_STEPS) on_ground = false;
    return true;
}

void active_object::stick_touch(int32_t stick_owner)
{
    steps_without_stick = 0;
    stick_touching = true;
    // Repeated touches by one stick do not shift the history.
    if (stick_owner == last_stick_id) return;
    last_stick_id = stick_owner;
    engine_instance* engine = game ? game->engine : nullptr;
    if (engine && engine->get_client_by_id(stick_owner)) {
        toucher_3 = toucher_2;
        toucher_2 = toucher_1;
        toucher_1 = stick_owner;
    }
}

void active_object::perform()
{
    if (!perform_collisions()) return;
    physics_object* main = _physics_object;
    if (!main || !main->geom) return;

    if (put_back_when_flung(main)) return;

    const dReal* p = dGeomGetPosition(main->geom);
    x = static_cast<float>(p[0]);
    y = static_cast<float>(p[1]);
    z = static_cast<float>(p[2]);
    if (shadow_visual && game->hooks.place_visual) game->hooks.place_visual(shadow_visual, x, 0.1f, z);

    dBodyID body = main->body;
    if (!body) return;
    dBodySetLinearDamping(body, 0.0002);
    dBodySetAngularDamping(body, 0.002);

    // Each test reads the velocity left by the one before.
    auto slow_down = [body](dReal factor) {
        const dReal* v = dBodyGetLinearVel(body);
        dBodySetLinearVel(body, v[0] * factor, v[1], v[2] * factor);
    };
    if (dBodyGetLinearVel(body)[0] > SPEED_LIMIT) slow_down(SPEED_LIMIT_FACTOR);
    if (dBodyGetLinearVel(body)[0] < -SPEED_LIMIT) slow_down(SPEED_LIMIT_FACTOR);
    if (dBodyGetLinearVel(body)[2] > SPEED_LIMIT) slow_down(SPEED_LIMIT_FACTOR);
    if (dBodyGetLinearVel(body)[2] < -SPEED_LIMIT) slow_down(SPEED_LIMIT_FACTOR);

    if (on_ground)
        slow_down(GLIDE_FACTOR);
    else if (!stick_touching)
        dBodyAddForce(body, 0, mass * PUCK_AIR_PULL, 0);
}

bool active_object::put_back_when_flung(physics_object* main)
{
    dBodyID body = main->body;
    if (!body) return false;
    const dReal* v = dBodyGetLinearVel(body);
    const dReal* w = dBodyGetAngularVel(body);
    const dReal* p = dBodyGetPosition(body);
    bool sound = true;
    for (int i = 0; i < 3; ++i) sound = sound && std::isfinite(v[i]) && std::isfinite(w[i]) && std::isfinite(p[i]);
    if (sound && v[0] * v[0] + v[1] * v[1] + v[2] * v[2] <= RUNAWAY_SPEED * RUNAWAY_SPEED) return false;
    // Where it was before the step (x, y, z hold that), lying as it was
    // built: the game goes on with the puck where the players last saw it.
    dMatrix3 flat;
    dRSetIdentity(flat);
    dBodySetPosition(body, x, y, z);
    dBodySetRotation(body, flat);
    dBodySetLinearVel(body, 0, 0, 0);
    dBodySetAngularVel(body, 0, 0, 0);
    return true;
}

void active_object::unload()
{
    engine_instance* engine = game ? game->engine : nullptr;
    if (engine) {
        // A skater's camera target must not outlive the object.
        for (player* p : engine->players)
            if (p && p->target_object == this) p->target_object = nullptr;

        engine->server_broadcast(active_object_remove_message{id});

        if (find_in_registry(engine->active_objects, id)) {
            // The look first: the puck's mesh and outline hang under its box.
            if (game->hooks.release_active_object_look) game->hooks.release_active_object_look(this);
            for (physics_object* part : extra_parts) part->unload();
            if (_physics_object) _physics_object->unload();
            _physics_object = nullptr;
            extra_parts.clear();
            remove_from_registry(engine->active_objects, this);
        }
    }
    delete this;
}
