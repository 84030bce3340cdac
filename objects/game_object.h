#pragma once
// A scripted object: a mesh, a primitive, a trigger volume or a light. It
// combines up to three parts (visual, physics object, light node). Every
// operation stores its arguments, so the object can be listed to clients and
// rebuilt there, and applies them to the parts that exist.

#include <cstdint>
#include <string>

class game_instance;
class graphics_object;
class physics_object;

namespace irr {
namespace scene {
class ILightSceneNode;
}
}  // namespace irr

class game_object {
public:
    bool initialized = false;
    int32_t id = 0;
    uint8_t type = 0;  // GAME_OBJECT_TYPE_*
    game_instance* game = nullptr;
    graphics_object* _graphics_object = nullptr;
    physics_object* _physics_object = nullptr;  // null for lights and bodiless solids
    irr::scene::ILightSceneNode* light = nullptr;  // lights only, with graphics
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    float length = 0.0f;
    float mass = -1.0f;  // below 0: no body (solids) or a static geometry (triggers)
    float radius = 0.0f;
    float position_x = 0.0f;
    float position_y = 0.0f;
    float position_z = 0.0f;
    float rotation_x = 0.0f;
    float rotation_y = 0.0f;
    float rotation_z = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float scale_z = 1.0f;
    bool shadows = true;
    bool flipped = false;
    bool fullbright = false;
    int32_t material_type = 0;
    float color_r = 255.0f;  // components 0..255
    float color_g = 255.0f;
    float color_b = 255.0f;
    float color_a = 255.0f;
    uint8_t light_type = 0;  // last requested: 0 point, 1 spot, 2 directional
    float light_radius = 0.0f;
    bool cast_shadows = false;
    float shininess = -1.0f;  // below 0: not set
    std::string texture;
    std::string mesh_file;
    bool has_tool_trigger = false;
    bool has_player_trigger = false;
    bool has_active_object_trigger = false;
    std::string tool_trigger_callback;  // script function names
    std::string player_trigger_callback;
    std::string active_object_trigger_callback;

    // Builds the parts for `type` once; an unknown type prints "UNKNOWN TYPE"
    // and stays without parts.
    void initialize();

    void set_position(float in_x, float in_y, float in_z);
    void set_rotation(float in_x, float in_y, float in_z);
    void scale(float in_x, float in_y, float in_z);  // the visual only
    void set_shininess(float input_shininess);
    void set_color(float r, float g, float b, float a);
    void load_texture(std::string input_texture, int input_material = -1);
    void flip();
    void add_shadows();
    void set_fullbright();
    void light_set_radius(float input_radius);
    void light_set_type(uint8_t input_type);
    void light_cast_shadows(bool input_enabled);
    void set_material_type(int input_material_type);
    void set_tool_trigger_callback(std::string input_callback);
    void set_player_trigger_callback(std::string input_callback);
    void set_active_object_trigger_callback(std::string input_callback);

    // Leaves the registry and deletes the object; a light node is queued for
    // deletion. The visual and physics object stay with their layers, which
    // release them when the mod is unloaded.
    void unload();

private:
    // Shows one GAME_OBJECT_LOOK_* aspect from the stored fields (nothing
    // without a window).
    void update_look(int aspect, int argument = 0);
};
