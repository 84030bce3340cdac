#pragma once

#include <cstdint>

class game_instance;

class environment_object {
public:
    game_instance* game = nullptr;
    int32_t id = 0;

    // Removes the first registry entry with this id, releases what this owns
    // and deletes the object.
    void unload();
};
