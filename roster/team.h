#pragma once
// A team made by the mod: names, score, spawn point and kit colours.

#include <cstdint>
#include <string>
#include <vector>

class game_instance;
class color;
class player;

class team {
public:
    int32_t id = 0;
    // 1 until the first game starts, which sets every score to 0.
    int32_t score = 1;
    game_instance* game = nullptr;
    std::wstring name = L"Unnamed Team";
    std::wstring abbreviation = L"UT";
    float spawn_x = 0.0f;  // world units
    float spawn_y = 0.0f;
    float spawn_z = 0.0f;
    float spawn_yaw = 0.0f;  // radians; also the heading of every spawned skater
    // Not owned: colours live in the engine's colour registry and may be
    // shared by several slots and teams. Null until the mod sets them.
    color* color_stick = nullptr;
    color* color_shirt = nullptr;
    color* color_pants = nullptr;
    color* color_gloves = nullptr;
    color* color_hat = nullptr;
    color* color_net = nullptr;
    std::vector<player*> players;  // the team's skaters in play

    void set_name(std::string new_name);
    void set_abbreviation(std::string new_abbreviation);
    void set_spawn(float _spawn_x, float _spawn_y, float _spawn_z, float _spawn_yaw);
    void set_color_stick(color* input_color);
    void set_color_shirt(color* input_color);
    void set_color_pants(color* input_color);
    void set_color_gloves(color* input_color);
    void set_color_hat(color* input_color);
    void set_color_net(color* input_color);
    // Stores the score; the server also tells every connected peer.
    void set_score(int new_score);

    // Releases the colour slots (each colour once), leaves the registry and
    // deletes the team.
    void unload();
};
