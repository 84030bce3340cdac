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
class IMesh;
class ICameraSceneNode;
class ISceneNode;
class IGeometryCreator;
}
namespace gui {
class IGUIEnvironment;
class IGUIFont;
}
}  // namespace irr

class game_instance;
class graphics_object;
class scenery_batch;
class irrlicht_event_receiver;

constexpr int GRAPHICS_FONT_COUNT = 5;  // TEXT_SIZE_SMALLEST .. TEXT_SIZE_LARGEST

class graphics_instance {
public:
    game_instance* game = nullptr;
    bool initialized = false;
    int32_t last_frame_time = 0;  // ms
    float frame_interval = 0.0f;  // ms: floor(1000 / rate)
    std::vector<graphics_object*> graphics_objects;  // registry
    std::vector<scenery_batch*> batches;              // of fixed scenery, see scenery_batch
    int32_t next_graphics_object_id = 0;
    int32_t width = 1024;
    int32_t height = 768;
    int32_t fullscreen = 0;
    int32_t depth = 16;
    int32_t rate = 60;
    int32_t vsync = 0;
    // Multisampling samples the device asks for (0 off, up to 16; drivers
    // grant what they can, llvmpipe 4 for 16).
    int32_t antialias = 16;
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
    // By TEXT_SIZE_* index: 16, 19, 22, 24 and 28 pixels; null when the font
    // file could not be read.
    irr::gui::IGUIFont* fonts[GRAPHICS_FONT_COUNT] = {};

    // Not settings: how the device is made. Headless uses the null driver
    // (no window; scene, GUI tree and objects still exist) for tests and
    // tools. Single buffering lets a test read back what was drawn.
    bool headless = false;
    bool double_buffer = true;

    // Opens the window (or the null device when headless); false when no
    // device could be made, leaving the layer uninitialised. Called again
    // (after the options are saved) it keeps the open device when the
    // settings it was made with are unchanged, applying the frame interval
    // and the field of view; otherwise it closes the window first and opens
    // a new one. Never call it from inside the device's own event dispatch:
    // the old device is gone when it returns.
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

    // Draws those of `candidates` that can be merged in few calls (see
    // scenery_batch); each stays itself and leaves its batch when changed.
    void batch_scenery(const std::vector<graphics_object*>& candidates);
    // Shows the batch's members again and deletes the batch.
    void dissolve_batch(scenery_batch* batch);

    // Draws the 3D scene, leaving out the objects that would change no pixel
    // (graphics_object::unseen); they are visible again when it returns.
    void draw_scene();

    void set_color(int r, int g, int b, int a);
    void draw_text(int x, int y, int font, const std::wstring& text, bool center_x = false, bool center_y = false);
    void draw_shadow_text(int x, int y, int font, const std::wstring& text, bool center_x = false,
                          bool center_y = false);
    // Desktop video mode (width, height, depth); false when it cannot be asked.
    bool query_desktop_mode(int32_t& w, int32_t& h, int32_t& d);
    // The open OpenGL device draws in software (Mesa's llvmpipe, softpipe or
    // swrast), where multisampling costs a large share of the frame rate.
    bool software_renderer() const;

private:
    // What a device is made with; a device made with other values must be
    // made anew, everything else is applied to the open one.
    struct device_settings {
        int32_t width = 0, height = 0, depth = 0, fullscreen = 0, vsync = 0, antialias = 0;
        bool headless = false, double_buffer = false;
        bool operator==(const device_settings&) const = default;
    };
    device_settings opened;  // of the open device
    std::vector<irr::scene::ISceneNode*> left_out;  // by draw_scene, kept to spare an allocation per frame
    device_settings wanted() const;
    // Frame interval from the rate, field of view from the settings.
    void apply_view_settings();

    // A numbered object of the given type, not registered yet.
    graphics_object* new_object(int32_t type);
    // Gives the object its node (null when the mesh is missing), whitens the
    // mesh, adds the shadow when wanted and registers the object.
    graphics_object* add_object(graphics_object* object, irr::scene::ISceneNode* node);
    // A primitive made by the geometry creator; takes over its reference.
    graphics_object* add_primitive(int32_t type, irr::scene::IMesh* mesh);
};
