#pragma once
// A skater: a heavy body sphere that slides on the ice, an upper body held
// above it by two spine links, and an arm chain of five links ending in the
// stick box. Angular motors between the parts hold them at fixed relative
// orientations; every tick the control code moves the motor stops and pushes
// the bodies to skate, turn, keep balance and swing the stick.
//
// Lengths are world units and every part scales with `size`; angles are
// radians. The work of one tick is split over player.cpp (construction,
// colours, removal, the tick's order), player_control.cpp (limits, balance,
// skating), player_stick.cpp (stick and contacts) and player_bot.cpp (bot
// steering).

#include <cstdint>

#include "skater/skater_input.h"

class game_instance;
class client;
class position;
class team;
class physics_object;
class physics_joint;
class physics_material;
class graphics_object;
class active_object;

namespace irr {
namespace scene {
class ISceneNode;
}
}  // namespace irr

class player {
public:
    int32_t id = 0;
    client* _client = nullptr;  // owning participant
    class position* position = nullptr;
    class team* team = nullptr;
    game_instance* game = nullptr;
    bool initialized = false;  // set at the end of initialize

    physics_object* body = nullptr;  // main sphere (radius size), slides on the ice
    physics_object* hip_sphere_1 = nullptr;  // geometries fixed to body
    physics_object* hip_sphere_2 = nullptr;
    physics_object* upper_body = nullptr;  // gravity off: carried by the spine motors
    physics_object* shoulder_sphere_1 = nullptr;  // geometries fixed to upper_body
    physics_object* shoulder_sphere_2 = nullptr;
    physics_object* head = nullptr;
    physics_object* spine_1 = nullptr;  // tiny dormant link bodies: never collide
    physics_object* spine_2 = nullptr;
    physics_object* arm_1 = nullptr;
    physics_object* arm_2 = nullptr;
    physics_object* arm_3 = nullptr;
    physics_object* arm_4 = nullptr;
    physics_object* arm_5 = nullptr;
    graphics_object* stick_blade_visual = nullptr;
    physics_object* stick = nullptr;  // the blade box; gravity off
    graphics_object* stick_shaft_visual = nullptr;
    active_object* target_object = nullptr;  // what the skater's camera follows (last puck touched)

    // Ball joints and their angular motors. The arm and stick ones exist only
    // where the match is simulated (not on a client).
    physics_joint* arm_joint_1 = nullptr;
    physics_joint* arm_joint_2 = nullptr;
    physics_joint* arm_joint_3 = nullptr;
    physics_joint* arm_joint_4 = nullptr;
    physics_joint* arm_joint_5 = nullptr;
    physics_joint* stick_joint = nullptr;
    physics_joint* arm_motor_1 = nullptr;
    physics_joint* arm_motor_2 = nullptr;
    physics_joint* arm_motor_3 = nullptr;
    physics_joint* arm_motor_4 = nullptr;
    physics_joint* arm_motor_5 = nullptr;
    physics_joint* stick_motor = nullptr;
    physics_joint* spine_joint_1 = nullptr;
    physics_joint* spine_joint_2 = nullptr;
    physics_joint* spine_joint_3 = nullptr;
    physics_joint* spine_motor_1 = nullptr;
    physics_joint* spine_motor_2 = nullptr;
    physics_joint* spine_motor_3 = nullptr;

    physics_material* body_material = nullptr;  // soft CFM/ERP rewritten every tick
    physics_material* stick_material = nullptr;  // mu rewritten every tick
    physics_material* upper_body_material = nullptr;

    graphics_object* upper_body_mesh = nullptr;  // animated meshes in team colours
    graphics_object* legs_mesh = nullptr;
    irr::scene::ISceneNode* head_node = nullptr;  // empty node at the eyes, for the camera

    float mass = 70.0f;
    float size = 9.5f;  // radius of body; every other length scales with it

    // The controls in force; sanitised before every use (perform_limits).
    skater_input input;

    // Control and balance state.
    bool on_ice = false;  // body touched the ground within the last 8 ticks
    int32_t air_steps = 0;  // ticks since the last ground contact
    bool fallen = false;
    float fall_timer = 0.0f;  // ticks left before recovery may start
    float weakness = 0.0f;    // 1 after a fall, decays while recovering
    bool crouching = false;   // crouch applied this tick
    bool upright = false;     // tilt within the upright limits (last balance tick)

    float grip = 0.5f;  // 0..1 sideways grip; halved every crouching tick
    float crouch_amount = 0.0f;  // 0..1
    float air_factor = 0.0f;     // 0..1, grows while off the ice
    // Derived from the default mass and size once; not recomputed when those
    // change.
    float skate_force = 10.0f * 70.0f;
    float max_speed = 245.0f * 6.0f;  // forward speed (world units/s) beyond which thrust stops
    float turn_torque = 72.0f * 70.0f;
    float max_turn_rate = 45.0f;  // rad/s about world Y
    float speed_ratio = 0.0f;     // forward_speed / max_speed
    float jump_force = 245.0f * 1.2f * 70.0f;
    float handedness = -1.0f;  // +1 or -1: side of the stick; copied from the client
    float shaft_length = 49.75f;
    float blade_height = 7.78f;
    float blade_length = 18.28f;
    float blade_thickness = 1.98f;
    float hand_offset = -1.55f * 9.5f;  // sideways offset of the hands
    float hand_reach = 12.0f;           // forward offset of the hands

    float prev_stick_pitch = 0.0f;
    float prev_stick_yaw = 0.0f;
    float pitch_swing = 0.0f;  // per-tick change of the input plus 0.3% of the last swing
    float yaw_swing = 0.0f;
    float joint_softness = 5.2e-6f;  // stop CFM of the arm motors

    int32_t direction = 0;  // +1 or -1: sign of the forward speed (kept while crouching)
    float forward_speed = 0.0f;  // velocity along the body's own +Z
    float lean_x = 0.0f;   // tilt about X
    float heading = 0.0f;  // about Y
    float lean_z = 0.0f;   // tilt about Z
    int32_t bump_steps = 0;  // ticks of stagger after a body contact with another skater
    int32_t stick_block_steps = 0;  // set to 100 when the stick touches boards or a trigger
    int32_t last_stick_sound_time = 0;  // ms of the last stick-on-puck sound

    // Client role: for each part whose visual the smoothing moves (upper
    // body, main body, stick), the pose of the last snapshot and how the
    // visual glides toward it (perform_network_tween).
    struct network_track {
        float target_position[3] = {};
        float target_rotation[3] = {};  // degrees
        float start_rotation[3] = {};   // degrees: the visual's when that snapshot was applied
        float position_step[3] = {};    // target minus the visual's position when it was applied
        int32_t receive_time = 0;       // ms of this machine's clock at arrival
        int32_t turn_origin = 0;        // ms the turn toward the target counts from
    };
    network_track net_upper_body;
    network_track net_body;
    network_track net_stick;
    bool net_new_data = false;  // a snapshot arrived and has not been applied yet
    int32_t net_last_apply_time = 0;  // ms; 0 until the first snapshot has been applied

    // Builds the skater at (x, y, z) facing yaw (radians about world Y). The
    // caller sets game, _client, position, team and handedness first.
    void initialize(float x, float y, float z, float yaw);
    // Paints the stick and meshes in the team's colours (graphics only).
    void initialize_team();
    // Removes the skater from its team and the engine and releases what it
    // owns; a skater that is not in the engine registry releases nothing.
    void unload();

    // One simulation tick: collisions, limits, upper body, stick, balance,
    // bot steering for bot clients, then skating.
    void perform();
    // Takes new controls from the keyboard, a bot or the network, sanitised.
    void set_input(const skater_input& next);
    // Sanitises the controls in force.
    void perform_limits();
    void perform_upper_body();
    void perform_stick();
    void perform_stand_upright();
    void perform_movement();
    void perform_collisions();

    // Always skate forward and turn toward the centre of the rink.
    void perform_bot();
    // Sets input.turn toward the point (tx, tz); no turn within 15 degrees.
    void bot_face_position(float tx, float tz);

    // A large upward push on the body and a small one on the upper body,
    // whatever the skater is doing.
    void super_jump();
    // A snapshot entry for this skater (client role): each part's position
    // and rotation (degrees) and when it arrived here, in ms of this
    // machine's clock. An entry with a value that is not finite is ignored.
    void receive_network_pose(const float upper_position[3], const float upper_rotation[3],
                              const float body_position[3], const float body_rotation[3],
                              const float stick_position[3], const float stick_rotation[3], int32_t arrival_ms);
    // Moves the three parts' visuals toward the last received poses; once
    // per rendered frame on the client role. The first snapshot turns them
    // at once. A skater that is not initialised stays.
    void perform_network_tween();

    // Forward to the owning client.
    void eliminate();
    void uneliminate();
    // The owning client, or null.
    client* get_client();

    // Sets both stops of one Euler axis of an angular motor to `angle`, so
    // the motor holds that angle; does nothing for a missing motor.
    static void set_motor_stops(physics_joint* motor, int axis, float angle);
};
