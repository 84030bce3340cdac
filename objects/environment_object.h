#pragma once
// A rink container: the wall ring around the playing area. The walls arrive
// with the container work; the record holds what the mod asked for.

#include <cstdint>
#include <vector>

class game_instance;
class physics_object;
class graphics_object;

class environment_object {
public:
    int32_t id = 0;
    int32_t type = 0;         // ENVIRONMENT_OBJECT_TYPE_*
    int32_t child_group = 1;  // copied into every wall (boards or glass)
    int32_t color[4] = {255, 255, 255, 255};  // r, g, b, a
    float x = 0.0f;  // centre
    float y = 0.0f;
    float z = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    float corner_size = 0.0f;
    float corner_segments = 0.0f;
    float thickness = 0.0f;
    bool physical = true;
    bool visible = true;
    game_instance* game = nullptr;
    std::vector<physics_object*> walls;
    std::vector<graphics_object*> visuals;

    // Stores the wall colour and paints every wall that exists.
    void set_color(int r, int g, int b, int a);
    // A material flag / type of every wall visual.
    void set_material_flag(int input_flag, bool input_bool);
    void set_material_type(int input_flag);

    // Removes the first registry entry with this id, releases what this owns
    // and deletes the object.
    void unload();
};
