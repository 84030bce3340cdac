#pragma once
// Window, scene objects and text. Inert (every operation does nothing) while
// not initialised, which is how the server and headless tests run.

#include <cstdint>
#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace video {
class IVideoDriver;
}
namespace scene {
class ISceneManager;
class ICameraSceneNode;
class ISceneNode;
class IGeometryCreator;
}
namespace gui {
class IGUIEnvironment;
}
}  // namespace irr

class game_instance;
class graphics_object;
class irrlicht_event_receiver;

class graphics_instance {
public:
    game_instance* game = nullptr;
    bool initialized = false;
    int32_t last_frame_time = 0;  // ms
    float frame_interval = 0.0f;  // ms: floor(1000 / rate)
    std::vector<graphics_object*> graphics_objects;  // registry
    int32_t next_graphics_object_id = 0;
    int32_t width = 1024;
    int32_t height = 768;
    int32_t fullscreen = 0;
    int32_t depth = 16;
    int32_t rate = 60;
    int32_t vsync = 0;
    int32_t center_x = 0;
    int32_t center_y = 0;
    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
    irr::scene::ISceneManager* scene_manager = nullptr;
    irr::gui::IGUIEnvironment* gui = nullptr;
    const irr::scene::IGeometryCreator* geometry_creator = nullptr;
    irr::scene::ICameraSceneNode* camera = nullptr;
    irr::scene::ISceneNode* camera_target = nullptr;
    irrlicht_event_receiver* event_receiver = nullptr;
    bool shadow_flag = false;  // new objects get a shadow volume
    int32_t draw_color[4] = {255, 255, 255, 255};  // alpha, red, green, blue of the next text

    bool initialize();
    void deinitialize();
    // Releases every graphics object still registered.
    void unload_objects();

    // Creations return null while the layer is not initialised.
    graphics_object* create_mesh(const std::string& path);
    graphics_object* create_animated_mesh(const std::string& file);
    graphics_object* create_cube(float width, float height, float depth);
    graphics_object* create_plane(float width, float height);
    graphics_object* create_sphere(float radius);
    graphics_object* create_cylinder(float radius, float length);

    void set_color(int r, int g, int b, int a);
    void draw_text(int x, int y, int font, const std::wstring& text, bool center_x = false, bool center_y = false);
    void draw_shadow_text(int x, int y, int font, const std::wstring& text, bool center_x = false,
                          bool center_y = false);
    // Desktop video mode (width, height, depth); false when it cannot be asked.
    bool query_desktop_mode(int32_t& w, int32_t& h, int32_t& d);
};
