// A client's play objects: the server sends their poses about 30 times a
// second and the client glides each visual toward the last one, a fixed
// fraction of the gap per frame, and turns it from the rotation it showed
// when the snapshot was first applied to the received one over one snapshot
// interval.

#include <algorithm>

#include "app/game_instance.h"
#include "common/presentation_hooks.h"
#include "common/process_clock.h"
#include "common/smoothing_pace.h"
#include "engine/engine_instance.h"
#include "objects/active_object.h"
#include "physics/physics_object.h"

void active_object::receive_network_pose(const float position[3], const float rotation_degrees[3],
                                         int32_t arrival_ms)
{
    if (!all_finite(position, 3) || !all_finite(rotation_degrees, 3)) return;
    std::copy_n(position, 3, net_target_position);
    std::copy_n(rotation_degrees, 3, net_target_rotation);
    net_receive_time = arrival_ms;
    net_new_data = true;
    net_has_position = true;
    net_has_rotation = true;
}

void active_object::perform_network_tween()
{
    if (!initialized || !game || !game->engine) return;
    const presentation_hooks& hooks = game->hooks;
    graphics_object* visual = _physics_object ? _physics_object->visual : nullptr;
    // The visual shows the server's pose, not the client's own body, which
    // nothing moves here: without this a cube, sphere or cylinder would be
    // put back on its body every simulation step and never reach its target.
    if (_physics_object) _physics_object->sync_visual = false;

    float position[3];
    float rotation[3];
    const bool have_visual =
        visual && hooks.read_visual_pose && hooks.place_visual && hooks.read_visual_pose(visual, position, rotation);
    const int32_t now = process_time_ms();

    const smoothing_pace pace = game->engine->network_smoothing_pace();
    if (net_new_data) {
        // The turn counts from the frame that starts it, not from the
        // arrival: a frame just after an arrival would otherwise show no
        // turn at all and the next one twice as much.
        net_turn_origin = pace.turn_origin(now);
        if (have_visual) {
            if (net_has_position)
                for (int i = 0; i < 3; ++i) net_position_step[i] = net_target_position[i] - position[i];
            if (net_has_rotation) std::copy_n(rotation, 3, net_start_rotation);
        }
        net_new_data = false;
    }
    if (!have_visual || !pace.moves) return;

    if (net_has_position) {
        const float x = position[0] + net_position_step[0] * pace.k;
        const float y = position[1] + net_position_step[1] * pace.k_y;
        const float z = position[2] + net_position_step[2] * pace.k;
        if (shadow_visual) hooks.place_visual(shadow_visual, x, 0.1f, z);
        hooks.place_visual(visual, x, y, z);
    }
    if (net_has_rotation && hooks.blend_rotation && hooks.turn_visual) {
        const float t = pace.progress(now, net_turn_origin);
        float turned[3];
        hooks.blend_rotation(net_target_rotation, net_start_rotation, 1.0f - t, turned);
        hooks.turn_visual(visual, turned[0], turned[1], turned[2]);
    }
}
