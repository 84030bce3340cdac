#pragma once
// A rink container: the static wall ring around the playing area. A box
// container is four board walls; a rounded one adds short pieces along each
// corner arc and a second, thinner ring of invisible boundary walls at the
// same places. Boards and glass are two containers with different child
// groups, which the puck tells apart by that tag.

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
    float width = 0.0f;   // along X
    float height = 0.0f;  // wall height, along Y
    float depth = 0.0f;   // along Z
    float corner_size = 0.0f;      // radius of the rounded corners
    float corner_segments = 0.0f;  // arc steps per corner; below 2 there are no corner pieces
    float thickness = 0.0f;
    bool physical = true;  // false: no walls, only their visuals (kept in `visuals`)
    bool visible = true;   // false: walls without visuals
    game_instance* game = nullptr;
    std::vector<physics_object*> walls;      // static boxes, mass 0
    std::vector<graphics_object*> visuals;   // visuals kept without physics

    // Builds the walls for `type` from the stored fields. Sizes the physics
    // layer refuses (negative, not finite) leave that wall out.
    void initialize();

    // Stores the wall colour and paints every wall (boundary walls red) and
    // every kept visual.
    void set_color(int r, int g, int b, int a);
    // A material flag / type of every wall visual; kept visuals are left as
    // they are.
    void set_material_flag(int input_flag, bool input_bool);
    void set_material_type(int input_flag);

    // Removes the first registry entry with this id, releases what this owns
    // and deletes the object.
    void unload();

private:
    void build_box();
    void build_rounded();
    // A static box at the centre, tagged and moved to the space of its kind;
    // null when the physics layer refuses the size.
    physics_object* make_wall(float cx, float cy, float cz, float sx, float sy, float sz, bool boundary);
};
