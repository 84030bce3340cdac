#pragma once
// A goal cage: a static frame of cylinders and balls, four thin boxes that
// stand for the netting, and a goal volume inside that reports a puck to the
// goal logic (engine_instance::trigger_goal). The pieces are laid out around
// an anchor body, turned with it, and left as static geometry.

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
    class team* team = nullptr;  // the team that defends it; null until set
    int32_t team_id = 0;
    float x = 0.0f;  // middle of the goal line at ice level
    float y = 0.0f;
    float z = 0.0f;
    float width = 0.0f;   // mouth width (X)
    float height = 0.0f;  // mouth height (Y)
    float depth = 0.0f;   // toward -Z before turning
    float radius = 0.0f;  // frame radius
    float yaw = 0.0f;     // radians
    std::vector<physics_object*> parts;  // creation order; refused sizes leave a piece out
    physics_object* anchor = nullptr;    // disabled geometry once built

    // Builds the pieces.
    void initialize();
    // Null changes nothing; otherwise stores the team and takes its colours.
    void set_team(class team* input_team);
    // Paints the frame in the team's net colour.
    void initialize_team();
    // Nothing happens per tick.
    void perform();

    // Removes the first registry entry with this id, releases what this owns
    // and deletes the object.
    void unload();
};
