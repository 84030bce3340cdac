#pragma once
// A free play object: the puck, or a cube, sphere or cylinder placed by the
// mod. The body and visuals arrive with the play-object work; the record
// holds what the mod asked for.

#include <cstdint>

class game_instance;
class physics_object;
class graphics_object;

class active_object {
public:
    int32_t id = 0;
    int32_t type = 0;  // ACTIVE_OBJECT_TYPE_*
    bool initialized = false;
    game_instance* game = nullptr;
    physics_object* _physics_object = nullptr;    // main geometry and body
    graphics_object* _graphics_object = nullptr;  // puck mesh visual
    float width = 0.0f;  // cube size
    float height = 0.0f;
    float depth = 0.0f;
    int32_t length = 0;  // cylinder and puck length, whole units (fraction dropped)
    float mass = -1.0f;
    float radius = 0.0f;
    float x = 0.0f;  // spawn position
    float y = 0.0f;
    float z = 0.0f;

    // Removes the first registry entry with this id, releases what this owns
    // and deletes the object.
    void unload();
};
