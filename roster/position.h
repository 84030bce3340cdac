#pragma once
// A playing position within a team: names and the skater's spawn offset
// from the team's spawn point.

#include <cstdint>
#include <string>

class game_instance;

class position {
public:
    int32_t id = 0;
    game_instance* game = nullptr;
    std::wstring name = L"New Position";
    std::wstring abbreviation = L"NP";
    float spawn_distance = 0.0f;  // world units from the team spawn point
    float spawn_angle = 0.0f;     // radians, added to the team's spawn_yaw

    void set_name(std::string new_name);
    void set_abbreviation(std::string new_abbreviation);
    void set_spawn(float _spawn_distance, float _spawn_angle);

    // Removes the first registry entry with this id and deletes the position.
    void unload();
};
