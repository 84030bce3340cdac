#pragma once
// A skater. The jointed body arrives with the skater work; for now the record
// carries its identity, owner and control inputs.

#include <cstdint>

class game_instance;
class client;
class position;
class team;
class physics_object;

class player {
public:
    int32_t id = 0;
    client* _client = nullptr;  // owning participant
    class position* position = nullptr;
    class team* team = nullptr;
    game_instance* game = nullptr;
    bool initialized = false;
    physics_object* body = nullptr;        // main sphere; null until the body is built
    physics_object* upper_body = nullptr;  // null until the body is built
    float mass = 70.0f;
    float size = 9.5f;
    float jump_force = 245.0f * 1.2f * 70.0f;
    float handedness = -1.0f;  // +1 or -1: side of the stick
    float upper_body_pitch = 0.0f;  // radians
    float upper_body_yaw = 0.0f;
    float stick_pitch = 0.0f;
    float stick_yaw = 0.0f;
    float stick_roll = 0.0f;
    uint8_t input_turn = 0;
    uint8_t input_move = 0;
    uint8_t input_action = 0;

    // A large upward push on the body and a small one on the upper body,
    // whatever the skater is doing.
    void super_jump();
    // Forward to the owning client.
    void eliminate();
    void uneliminate();
    // The owning client, or null.
    client* get_client();

    // Removes the first registry entry with this id, releases what this owns
    // and deletes the object.
    void unload();
};
