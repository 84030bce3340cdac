// A client's skaters: the server sends the poses of the upper body, the main
// body and the stick; the client glides each part's visual toward them and
// turns it over one snapshot interval. The other parts' visuals hang under
// these three (the skater's look), so they follow.

#include <algorithm>

#include "app/game_instance.h"
#include "common/presentation_hooks.h"
#include "common/process_clock.h"
#include "common/smoothing_pace.h"
#include "engine/engine_instance.h"
#include "physics/physics_object.h"
#include "skater/player.h"

namespace {

struct tracked_part {
    physics_object* object;
    player::network_track& track;
};

void store(player::network_track& track, const float position[3], const float rotation[3], int32_t arrival_ms)
{
    std::copy_n(position, 3, track.target_position);
    std::copy_n(rotation, 3, track.target_rotation);
    track.receive_time = arrival_ms;
}

}  // namespace

void player::receive_network_pose(const float upper_position[3], const float upper_rotation[3],
                                  const float body_position[3], const float body_rotation[3],
                                  const float stick_position[3], const float stick_rotation[3], int32_t arrival_ms)
{
    for (const float* v :
         {upper_position, upper_rotation, body_position, body_rotation, stick_position, stick_rotation})
        if (!all_finite(v, 3)) return;
    store(net_upper_body, upper_position, upper_rotation, arrival_ms);
    store(net_body, body_position, body_rotation, arrival_ms);
    store(net_stick, stick_position, stick_rotation, arrival_ms);
    net_new_data = true;
}

void player::perform_network_tween()
{
    if (!initialized || !game || !game->engine) return;
    const presentation_hooks& hooks = game->hooks;
    const int32_t now = process_time_ms();
    tracked_part parts[3] = {{upper_body, net_upper_body}, {body, net_body}, {stick, net_stick}};

    // Each part's visual and where it is now; null when it has none.
    graphics_object* visuals[3] = {};
    float position[3][3];
    float rotation[3][3];
    for (int i = 0; i < 3; ++i) {
        graphics_object* v = parts[i].object ? parts[i].object->visual : nullptr;
        if (v && hooks.read_visual_pose && hooks.read_visual_pose(v, position[i], rotation[i])) visuals[i] = v;
    }

    const smoothing_pace pace = game->engine->network_smoothing_pace();
    if (net_new_data) {
        // A skater seen for the first time shows the received rotations at
        // once instead of turning from how it was built.
        if (net_last_apply_time == 0 && hooks.turn_visual) {
            for (int i = 0; i < 3; ++i) {
                if (!visuals[i]) continue;
                const float* r = parts[i].track.target_rotation;
                hooks.turn_visual(visuals[i], r[0], r[1], r[2]);
                std::copy_n(r, 3, rotation[i]);
            }
        }
        net_last_apply_time = now;
        for (int i = 0; i < 3; ++i) {
            if (!visuals[i]) continue;
            network_track& track = parts[i].track;
            for (int a = 0; a < 3; ++a) track.position_step[a] = track.target_position[a] - position[i][a];
            std::copy_n(rotation[i], 3, track.start_rotation);
            // The turn counts from this frame (see active_object).
            track.turn_origin = pace.turn_origin(now);
        }
        net_new_data = false;
    }

    // The server's pose, not the client's own bodies, is what is shown.
    for (const tracked_part& part : parts)
        if (part.object) part.object->sync_visual = false;

    if (!pace.moves || !hooks.place_visual) return;
    for (int i = 0; i < 3; ++i) {
        if (!visuals[i]) continue;
        const network_track& track = parts[i].track;
        if (hooks.blend_rotation && hooks.turn_visual) {
            const float t = pace.progress(now, track.turn_origin);
            float turned[3];
            hooks.blend_rotation(track.target_rotation, track.start_rotation, 1.0f - t, turned);
            hooks.turn_visual(visuals[i], turned[0], turned[1], turned[2]);
        }
        hooks.place_visual(visuals[i], position[i][0] + track.position_step[0] * pace.k,
                           position[i][1] + track.position_step[1] * pace.k,
                           position[i][2] + track.position_step[2] * pace.k);
    }
}
