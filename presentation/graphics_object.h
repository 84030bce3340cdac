#pragma once
// A scene object: a mesh (static or animated) or a primitive. Every operation
// does nothing while the layer is not initialised or the object has no scene
// node (its mesh could not be loaded).

#include <cstdint>
#include <string>

namespace irr {
namespace scene {
class IMesh;
class ISceneNode;
class IAnimatedMesh;
}  // namespace scene
namespace video {
class ITexture;
}
}  // namespace irr

class graphics_instance;
class scenery_batch;

class graphics_object {
public:
    int32_t id = 0;
    int32_t type = 0;  // GRAPHICS_OBJECT_TYPE_*
    graphics_instance* owner = nullptr;
    irr::scene::IMesh* mesh = nullptr;
    irr::scene::ISceneNode* node = nullptr;
    irr::scene::IAnimatedMesh* animated_mesh = nullptr;
    irr::video::ITexture* texture = nullptr;
    graphics_object* parent = nullptr;
    // The batch that draws this object in its place (its own node hidden),
    // or null. Every change below dissolves the batch first.
    scenery_batch* batch = nullptr;

    void set_color(int r, int g, int b, int a);
    void set_child_color(int buffer, int r, int g, int b, int a);
    void set_shininess(float shininess);
    void flip();
    void load_texture(const std::string& path, int material = -1);
    void load_custom_texture(const std::string& file, int material = -1);
    void set_position(float x, float y, float z);
    void set_rotation(float x, float y, float z);  // degrees
    void scale(float x, float y, float z);
    void set_material_flag(int flag, bool value);
    void set_material_type(int material_type);
    void add_shadows();
    void set_parent(graphics_object* new_parent);
    // Removes the node, leaves the layer's registry and deletes the object.
    void unload();
    // A primitive painted fully see-through (alpha 0 through vertex alpha)
    // with nothing hung under it: drawing it would change no pixel. Physics
    // helper visuals are like this. Meshes from files are never counted:
    // their vertex colours are shared with other objects of the same file.
    bool unseen() const;

private:
    // The layer is initialised, so the node and meshes are live.
    bool usable() const;
    // usable(), and the object is about to change: out of its batch.
    bool changeable();
};
