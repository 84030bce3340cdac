#pragma once
// A free play object: the puck, or a cube, sphere or cylinder placed by the
// mod. On the simulating roles `perform` runs once per tick before the
// physics step: it reads the contact records of the previous step (ice,
// boards, glass, posts, goal volumes, triggers, sticks), puts back a body
// the step flung, then applies the object's own glide friction, speed limit
// and extra downward force.

#include <cstdint>
#include <vector>

class game_instance;
class physics_object;
class graphics_object;
class active_object_listing_message;

class active_object {
public:
    int32_t id = 0;
    int32_t type = 0;  // ACTIVE_OBJECT_TYPE_*
    bool initialized = false;
    game_instance* game = nullptr;
    physics_object* _physics_object = nullptr;    // main geometry and body; null when the size was refused
    graphics_object* _graphics_object = nullptr;  // puck mesh visual
    graphics_object* outline_visual = nullptr;    // puck's extra cylinder visual
    graphics_object* shadow_visual = nullptr;     // textured shadow plane
    bool stick_touching = false;  // a stick touched it within the last 3 steps
    int32_t steps_without_stick = 0;
    bool on_ground = false;  // touched the ground within the last 3 steps
    int32_t steps_without_ground = 0;
    std::vector<physics_object*> extra_parts;  // the puck's five extra rim boxes
    int32_t last_stick_id = 0;  // client id of the stick in the last stick contact
    int32_t toucher_1 = 0;      // client ids of the last three different sticks, newest first
    int32_t toucher_2 = 0;
    int32_t toucher_3 = 0;
    float width = 0.0f;  // cube size
    float height = 0.0f;
    float depth = 0.0f;
    int32_t length = 0;  // cylinder and puck length, whole units (fraction dropped)
    float mass = -1.0f;
    float radius = 0.0f;
    float x = 0.0f;  // spawn position, then the geometry's position after every perform
    float y = 0.0f;
    float z = 0.0f;
    int32_t last_sound_time = 0;   // process clock ms of the last board, glass or post sound
    int32_t sound_quiet_steps = 0; // board and glass sounds are suppressed while positive

    // Client role: the pose of the last snapshot and how the visual glides
    // toward it (perform_network_tween).
    float net_target_position[3] = {};
    float net_target_rotation[3] = {};  // degrees
    float net_start_rotation[3] = {};   // degrees: the visual's when that snapshot was applied
    float net_position_step[3] = {};    // target minus the visual's position when it was applied
    int32_t net_receive_time = 0;       // ms of this machine's clock at arrival
    int32_t net_turn_origin = 0;        // ms the turn toward the target counts from
    bool net_new_data = false;          // a snapshot arrived and has not been applied yet
    bool net_has_position = false;
    bool net_has_rotation = false;

    // Builds the body and visuals for `type`.
    void initialize();
    // One tick on the simulating roles.
    void perform();
    // Contact handling, the first part of perform. Returns false when a
    // script callback removed this object (it is gone; touch nothing).
    bool perform_collisions();
    // A snapshot entry for this object (client role): the server's pose
    // (rotation in degrees) and when it arrived here, in ms of this machine's
    // clock. An entry with a value that is not finite is ignored.
    void receive_network_pose(const float position[3], const float rotation_degrees[3], int32_t arrival_ms);
    // Moves the visual toward the last received pose; once per rendered
    // frame on the client role. An object that is not initialised stays.
    void perform_network_tween();

    // Message 24 for this object: type, length, radius, mass, spawn
    // position and size.
    active_object_listing_message listing() const;

    // Removes the first registry entry with this id, releases what this owns
    // and deletes the object. Every skater's reference to it is cleared.
    void unload();

private:
    void build_primitive();
    void build_puck();
    // A stick of client `stick_owner` touches the object this step.
    void stick_touch(int32_t stick_owner);
    // Queues a positional-sound game action (param_4 = 1 marks a position).
    void queue_sound(int slot, const physics_object* at, bool with_position);
    // True, after putting the body back at (x, y, z), flat and at rest, when
    // the last step flung it: a velocity far past any shot's, or a place,
    // velocity or spin that is not a number.
    bool put_back_when_flung(physics_object* main);
};
