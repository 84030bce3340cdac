#pragma once
// A goal cage. The frame and goal volume arrive with the net work; the record
// holds its placement and team.

#include <cstdint>
#include <vector>

class game_instance;
class team;
class physics_object;

class net {
public:
    int32_t id = 0;
    uint8_t type = 0;  // NET_TYPE_*
    game_instance* game = nullptr;
    class team* team = nullptr;  // the team that defends it
    int32_t team_id = 0;
    float x = 0.0f;  // middle of the goal line at ice level
    float y = 0.0f;
    float z = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    float radius = 0.0f;  // frame radius
    float yaw = 0.0f;     // radians
    std::vector<physics_object*> parts;
    physics_object* anchor = nullptr;

    // Null changes nothing; otherwise stores the team and takes its colours.
    void set_team(class team* input_team);
    void initialize_team();

    // Removes the first registry entry with this id, releases what this owns
    // and deletes the object.
    void unload();
};
