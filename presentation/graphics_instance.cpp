/*
 * Owns the window, the Irrlicht device and everything drawn through it. Initialize opens the
 * device, loads fonts, sets up the camera and last of all installs the hooks through which the
 * simulation gets its visuals; deinitialize undoes this, starting with the hooks. In between, the
 * create functions build a node and its wrapper and list the wrapper in graphics_objects, which
 * draw_scene walks and unload_objects empties. Scenery batches are kept in a second list and are
 * dissolved before the objects are unloaded.
 */
#include "presentation/graphics_instance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <irrlicht/irrlicht.h>
#include <GL/gl.h>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "input/irrlicht_event_receiver.h"
#include "presentation/graphics_object.h"
#include "presentation/scenery_batch.h"
#include "presentation/truetype_font.h"
#include "presentation/visual_hooks.h"
#include "presentation/x_display.h"

using namespace irr;

namespace {

const char* const RULE = "===============================";
const char* const FONT_PATH = "data/fonts/NotoSans-Regular.ttf";
// Pixel sizes, indexed by the font argument of the text calls: font 2 is 22 px.
const int32_t FONT_SIZES[GRAPHICS_FONT_COUNT] = {16, 19, 22, 24, 28};

// Closes a device's window and releases it. The receiver is detached first
// so the final message pump cannot reach a deleted receiver.
void close_device(IrrlichtDevice* device)
{
    if (!device) return;
    device->setEventReceiver(nullptr);
    device->closeDevice();
    device->run();
    device->drop();
}

}  // namespace

// May be called again at any time to apply changed settings. True means a device is open and
// ready; false means graphics are disabled or the device could not be created.
bool graphics_instance::initialize()
{
    if (!game || !game->graphics_enabled) {
        initialized = false;
        return false;
    }
    // Frame rate and field of view are not among the compared settings, so changing them never
    // reopens the window.
    if (initialized && device && wanted() == opened) {
        apply_view_settings();
        return true;
    }
    // The old window is closed before the new one opens: releasing it
    // afterwards would unbind the new device's GL context, and the screen
    // would stay frozen on the old picture.
    const x_display hold(device != nullptr && !opened.headless);
    if (device) deinitialize();

    std::printf("%s\nInitializing Graphics... (%dx%dx%d %d %dhz)\n%s\n", RULE, width, height, depth, fullscreen, rate,
                RULE);

    // Must exist before the device, which takes it as a creation parameter and can send it events
    // from the start.
    event_receiver = new irrlicht_event_receiver();
    event_receiver->game = game;

    // There is no camera yet on a fresh start, so this call sets only the frame interval; the
    // field of view follows once the camera exists.
    apply_view_settings();
    std::printf("buf%d\n", static_cast<int>(frame_interval));

    SIrrlichtCreationParameters parameters;
    // The null driver accepts the same calls but draws nothing, so the rest of the setup runs
    // unchanged when headless.
    parameters.DriverType = headless ? video::EDT_NULL : video::EDT_OPENGL;
    parameters.WindowSize = core::dimension2d<u32>(static_cast<u32>(width), static_cast<u32>(height));
    parameters.Bits = static_cast<u8>(depth);
    parameters.Fullscreen = fullscreen != 0;
    parameters.Stencilbuffer = true;  // shadow volumes
    parameters.Vsync = vsync != 0;
    parameters.AntiAlias = static_cast<u8>(antialias);
    parameters.Doublebuffer = double_buffer;
    parameters.EventReceiver = event_receiver;
    device = createDeviceEx(parameters);
    if (!device) {
        // No device took the receiver over, so it is freed here and a later attempt starts afresh.
        delete event_receiver;
        event_receiver = nullptr;
        return false;
    }
    // The engine's own start-up lines are printed by now; keep its later
    // chatter (every texture and mesh it loads) off the console.
    device->getLogger()->setLogLevel(ELL_WARNING);

    center_x = width / 2;
    center_y = height / 2;
    device->setWindowCaption(L"KorvaneEngine");

    driver = device->getVideoDriver();
    scene_manager = device->getSceneManager();
    geometry_creator = scene_manager->getGeometryCreator();
    gui = device->getGUIEnvironment();

    // A font that fails to load stays null and does not stop the start-up; the text calls skip it.
    for (int i = 0; i < GRAPHICS_FONT_COUNT; ++i) {
        fonts[i] = truetype_font::create(driver, FONT_PATH, FONT_SIZES[i], true, true);
        if (!fonts[i]) std::printf("Unable to load font \"%s\" at %d px\n", FONT_PATH, FONT_SIZES[i]);
    }

    scene_manager->setAmbientLight(video::SColorf(0.01f, 0.01f, 0.01f, 0.01f));
    scene_manager->setShadowColor(video::SColor(80, 0, 0, 0));

    camera = scene_manager->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), -1, true);
    apply_view_settings();
    camera->setNearValue(1.0f);
    camera->setFarValue(12000.0f);
    camera_target = scene_manager->addEmptySceneNode(nullptr, -1);
    camera->setPosition(core::vector3df(0, 10, 0));
    camera->setRotation(core::vector3df(0, 0, 0));

    // Recorded only after everything succeeded, so the next initialize compares against the
    // settings the window really has.
    opened = wanted();
    initialized = true;
    // From now on the simulation's bodies and skaters get visuals.
    if (game) install_visual_hooks(game->hooks);
    return true;
}

// The settings that take effect only when a device is created. A new setting of that kind belongs
// here, or changing it would not reopen the window.
graphics_instance::device_settings graphics_instance::wanted() const
{
    return device_settings{width, height, depth, fullscreen, vsync, antialias, headless, double_buffer};
}

void graphics_instance::apply_view_settings()
{
    // Whole milliseconds per frame, rounded down: 60 gives 16 and 144 gives 6. A rate of zero or
    // less counts as 60.
    frame_interval = std::floor(1.0f / static_cast<float>(rate > 0 ? rate : 60) * 1000.0f);
    if (camera) camera->setFOV(static_cast<f32>(deg2rad(game->fov)));
}

// The order matters: hooks first, so the simulation stops asking for visuals, then objects, camera
// and fonts while the scene manager and driver still exist, and the device last. Without an
// initialized layer it does nothing.
void graphics_instance::deinitialize()
{
    if (!initialized) return;
    if (game) remove_visual_hooks(game->hooks);
    std::printf("%s\nDe-Initializing Graphics...\n%s\n", RULE, RULE);
    unload_objects();
    if (camera) camera->remove();
    if (camera_target) camera_target->remove();
    camera = nullptr;
    camera_target = nullptr;
    for (auto& font : fonts) {
        if (font) font->drop();
        font = nullptr;
    }
    scene_manager->clear();

    // The device must let go of the receiver before it is deleted. close_device detaches again,
    // which does no harm.
    device->setEventReceiver(nullptr);
    delete event_receiver;
    event_receiver = nullptr;
    close_device(device);
    device = nullptr;
    driver = nullptr;
    scene_manager = nullptr;
    gui = nullptr;
    geometry_creator = nullptr;
    initialized = false;
}

void graphics_instance::unload_objects()
{
    while (!batches.empty()) dissolve_batch(batches.back());
    // Runs until the list is empty, since unloading an object can change the list and would upset
    // an iterator.
    while (!graphics_objects.empty()) {
        graphics_object* last = graphics_objects.back();
        if (!last) {
            graphics_objects.pop_back();  // empty entries are dropped
            continue;
        }
        const std::size_t before = graphics_objects.size();
        last->unload();
        // If unload did not shorten the list, the entry is dropped here so that the loop still
        // ends.
        if (graphics_objects.size() == before) graphics_objects.pop_back();
    }
}

// The object is not listed yet; add_object does that once its node is known.
graphics_object* graphics_instance::new_object(int32_t type)
{
    graphics_object* object = new graphics_object();
    object->type = type;
    object->id = ++next_graphics_object_id;
    object->owner = this;
    return object;
}

// Common last step of the create functions. A null node is accepted: the object is still listed
// and returned, with nothing to show.
graphics_object* graphics_instance::add_object(graphics_object* object, scene::ISceneNode* node)
{
    object->node = node;
    scene::IMesh* shown = object->mesh ? object->mesh : object->animated_mesh;
    // Vertex colours are stored in the mesh itself, so this also affects other nodes showing the
    // same cached mesh.
    if (shown) scene_manager->getMeshManipulator()->setVertexColors(shown, video::SColor(255, 255, 255, 255));
    if (node) {
        // What lies outside the view is not drawn. Animated meshes are
        // drawn always: their joints are moved by hand and the box the
        // engine tests would not follow them.
        node->setAutomaticCulling(object->animated_mesh ? scene::EAC_OFF : scene::EAC_BOX);
        node->setPosition(core::vector3df(0, 0, 0));
    }
    object->add_shadows();
    graphics_objects.push_back(object);
    return object;
}

// Takes the path as given, with no mod lookup. A file that fails to load still yields an object,
// without mesh or node; null means only that graphics are not running.
graphics_object* graphics_instance::create_mesh(const std::string& path)
{
    if (!initialized) return nullptr;
    graphics_object* object = new_object(GRAPHICS_OBJECT_TYPE_MESH);
    scene::IAnimatedMesh* loaded = scene_manager->getMesh(path.c_str());
    // Frame 0 serves as the static mesh. The mesh cache owns it, so it is not dropped here.
    object->mesh = loaded ? loaded->getMesh(0) : nullptr;
    scene::ISceneNode* node = object->mesh ? scene_manager->addMeshSceneNode(object->mesh, nullptr, -1) : nullptr;
    return add_object(object, node);
}

graphics_object* graphics_instance::create_animated_mesh(const std::string& file)
{
    if (!initialized) return nullptr;
    graphics_object* object = new_object(GRAPHICS_OBJECT_TYPE_MESH);
    // The running engine's mod comes first, then the one the game was started with, then
    // "default".
    const std::string mod = game && game->engine ? game->engine->mod : (game ? game->start_mod : "default");
    const std::string path = resolve_asset(mod, ASSET_FOLDER_MESH, file);
    object->animated_mesh = path.empty() ? nullptr : scene_manager->getMesh(path.c_str());
    scene::ISceneNode* node = nullptr;
    if (object->animated_mesh) {
        node = scene_manager->addAnimatedMeshSceneNode(object->animated_mesh, nullptr, -1);
        // Out of the cache, so the next object from this file loads its own
        // copy and both can be coloured apart. The node keeps this one alive.
        scene_manager->getMeshCache()->removeMesh(object->animated_mesh);
    }
    return add_object(object, node);
}

// Takes over the caller's reference to a freshly created mesh.
graphics_object* graphics_instance::add_primitive(int32_t type, scene::IMesh* mesh)
{
    graphics_object* object = new_object(type);
    object->mesh = mesh;
    // The new mesh starts with one reference and the node adds a second; the drop below leaves
    // one, so object->mesh is valid only as long as the node keeps it.
    scene::ISceneNode* node = mesh ? scene_manager->addMeshSceneNode(mesh, nullptr, -1) : nullptr;
    // The node holds the mesh from here on; it goes with the node.
    if (mesh) mesh->drop();
    return add_object(object, node);
}

graphics_object* graphics_instance::create_cube(float w, float h, float d)
{
    if (!initialized) return nullptr;
    return add_primitive(GRAPHICS_OBJECT_TYPE_CUBE, geometry_creator->createCubeMesh(core::vector3df(w, h, d)));
}

graphics_object* graphics_instance::create_plane(float w, float h)
{
    if (!initialized) return nullptr;
    // One tile with the texture laid across it once, whatever the size of the plane.
    return add_primitive(GRAPHICS_OBJECT_TYPE_PLANE,
                         geometry_creator->createPlaneMesh(core::dimension2d<f32>(w, h), core::dimension2d<u32>(1, 1),
                                                           nullptr, core::dimension2d<f32>(1, 1)));
}

graphics_object* graphics_instance::create_sphere(float radius)
{
    if (!initialized) return nullptr;
    return add_primitive(GRAPHICS_OBJECT_TYPE_SPHERE, geometry_creator->createSphereMesh(radius, 16, 16));
}

graphics_object* graphics_instance::create_cylinder(float radius, float length)
{
    if (!initialized) return nullptr;
    return add_primitive(GRAPHICS_OBJECT_TYPE_CYLINDER,
                         geometry_creator->createCylinderMesh(radius, length, 8, video::SColor(255, 255, 255, 255),
                                                              true, 0.0f));
}

// The batches returned by build belong to this instance from here on, and dissolve_batch deletes
// them.
void graphics_instance::batch_scenery(const std::vector<graphics_object*>& candidates)
{
    if (!initialized) return;
    for (scenery_batch* batch : scenery_batch::build(scene_manager, candidates)) batches.push_back(batch);
}

void graphics_instance::dissolve_batch(scenery_batch* batch)
{
    // The pointer is only compared until it is found in the list, so passing a batch that was
    // already dissolved does nothing.
    auto it = std::find(batches.begin(), batches.end(), batch);
    if (it == batches.end()) return;
    batches.erase(it);
    batch->dissolve();
    delete batch;
}

// Hides the nodes of objects that report themselves unseen for this one draw.
void graphics_instance::draw_scene()
{
    if (!initialized) return;
    for (graphics_object* o : graphics_objects) {
        if (!o || !o->unseen()) continue;
        o->node->setVisible(false);
        left_out.push_back(o->node);
    }
    scene_manager->drawAll();
    // Only the nodes hidden above are shown again, and the list is emptied for the next frame.
    for (scene::ISceneNode* node : left_out) node->setVisible(true);
    left_out.clear();
}

void graphics_instance::set_color(int r, int g, int b, int a)
{
    // Stored alpha first, the order in which SColor takes its arguments.
    draw_color[0] = a;
    draw_color[1] = r;
    draw_color[2] = g;
    draw_color[3] = b;
}

// An index out of range or a font that did not load draws nothing.
void graphics_instance::draw_text(int x, int y, int font, const std::wstring& text, bool hcenter, bool vcenter)
{
    if (!initialized || font < 0 || font >= GRAPHICS_FONT_COUNT || !fonts[font]) return;
    fonts[font]->draw(text.c_str(), core::rect<s32>(x, y, x, y),
                      video::SColor(draw_color[0], draw_color[1], draw_color[2], draw_color[3]), hcenter, vcenter,
                      nullptr);
}

void graphics_instance::draw_shadow_text(int x, int y, int font, const std::wstring& text, bool hcenter,
                                         bool vcenter)
{
    if (!initialized || font < 0 || font >= GRAPHICS_FONT_COUNT || !fonts[font]) return;
    // The shadow keeps the alpha and takes a fifth of each colour: a red of 100 becomes 20.
    const video::SColor shadow(draw_color[0], static_cast<u32>(draw_color[1] * 0.2),
                               static_cast<u32>(draw_color[2] * 0.2), static_cast<u32>(draw_color[3] * 0.2));
    // Drawn first and one pixel up and left, so the text itself lands on top.
    fonts[font]->draw(text.c_str(), core::rect<s32>(x - 1, y - 1, x - 1, y - 1), shadow, hcenter, vcenter, nullptr);
    draw_text(x, y, font, text, hcenter, vcenter);
}

// The outputs are written only when a size is found. A headless instance does not go on to ask the
// X display.
bool graphics_instance::query_desktop_mode(int32_t& w, int32_t& h, int32_t& d)
{
    if (!initialized || !device) return false;
    video::IVideoModeList* modes = device->getVideoModeList();
    const core::dimension2d<u32> desktop = modes ? modes->getDesktopResolution() : core::dimension2d<u32>(0, 0);
    if (desktop.Width > 0 && desktop.Height > 0) {
        w = static_cast<int32_t>(desktop.Width);
        h = static_cast<int32_t>(desktop.Height);
        d = modes->getDesktopDepth();
        return true;
    }
    // The engine lists modes only through the VidMode extension, which some
    // servers (Xvfb) lack; the screen itself still knows its size.
    if (headless) return false;
    const x_display screen;
    return screen.desktop_mode(w, h, d);
}

// A headless instance leaves at the first test, before any GL call, because its driver is not
// OpenGL.
bool graphics_instance::software_renderer() const
{
    if (!initialized || !driver || driver->getDriverType() != video::EDT_OPENGL) return false;
    // The device's context is the current one: it was made current when the
    // device was created and nothing else creates contexts.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null when no context is current; that counts as not software.
    if (!renderer) return false;
    const std::string name = renderer;
    // Matched anywhere in the name, since the renderer string usually carries further details
    // after the driver's name.
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}
