#include "presentation/graphics_object.h"

#include <algorithm>

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "presentation/graphics_instance.h"

using namespace irr;

namespace {

// Colours a mesh the way objects are tinted: RGB with vertex alpha 1, and only
// a translucent alpha (at most 254) switches the node to vertex-alpha blending.
// Colours from 0 to 255; out-of-range values wrap like the engine's bytes.
void tint(scene::IMeshManipulator* manipulator, scene::IMesh* mesh, scene::IMeshBuffer* buffer,
          scene::ISceneNode* node, int r, int g, int b, int a)
{
    const video::SColor color(1, static_cast<u32>(r), static_cast<u32>(g), static_cast<u32>(b));
    if (mesh) manipulator->setVertexColors(mesh, color);
    if (buffer) manipulator->setVertexColors(buffer, color);
    if (a > 254) {
        // An object made see-through earlier (physics visuals start at
        // alpha 0) would otherwise stay invisible under an opaque colour:
        // make it solid again. Other material types are left as they are.
        if (node && node->getMaterialCount() > 0 &&
            node->getMaterial(0).MaterialType == video::EMT_TRANSPARENT_VERTEX_ALPHA) {
            if (mesh) manipulator->setVertexColorAlpha(mesh, 255);
            if (buffer) manipulator->setVertexColorAlpha(buffer, 255);
            node->setMaterialType(video::EMT_SOLID);
        }
        return;
    }
    if (mesh) manipulator->setVertexColorAlpha(mesh, a);
    if (buffer) manipulator->setVertexColorAlpha(buffer, a);
    if (node) node->setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
}

}  // namespace

bool graphics_object::usable() const
{
    return owner && owner->initialized;
}

bool graphics_object::changeable()
{
    if (!usable()) return false;
    if (batch) owner->dissolve_batch(batch);
    return true;
}

bool graphics_object::unseen() const
{
    if (!usable() || !node || !mesh || type == GRAPHICS_OBJECT_TYPE_MESH) return false;
    // A hidden node hides its children too (a shadow carrier, a mesh riding
    // on a body, a camera anchor), so only a leaf may be left out.
    if (!node->isVisible() || !node->getChildren().empty()) return false;
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
        if (node->getMaterial(i).MaterialType != video::EMT_TRANSPARENT_VERTEX_ALPHA) return false;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (buffer->getVertexType() != video::EVT_STANDARD) return false;
        const auto* vertices = static_cast<const video::S3DVertex*>(buffer->getVertices());
        for (u32 v = 0; v < buffer->getVertexCount(); ++v)
            if (vertices[v].Color.getAlpha() != 0) return false;
    }
    return true;
}

void graphics_object::set_color(int r, int g, int b, int a)
{
    if (!changeable()) return;
    scene::IMeshManipulator* manipulator = owner->scene_manager->getMeshManipulator();
    if (mesh) tint(manipulator, mesh, nullptr, node, r, g, b, a);
    if (animated_mesh) tint(manipulator, animated_mesh, nullptr, node, r, g, b, a);
}

void graphics_object::set_child_color(int buffer, int r, int g, int b, int a)
{
    if (!changeable() || !animated_mesh || buffer < 0) return;
    if (static_cast<u32>(buffer) >= animated_mesh->getMeshBufferCount()) return;
    tint(owner->scene_manager->getMeshManipulator(), nullptr, animated_mesh->getMeshBuffer(static_cast<u32>(buffer)),
         node, r, g, b, a);
}

void graphics_object::set_shininess(float shininess)
{
    if (!changeable() || !node || node->getMaterialCount() == 0) return;
    node->getMaterial(0).Shininess = shininess;
}

void graphics_object::flip()
{
    if (!changeable() || !node) return;
    for (u32 i = 0; i < node->getMaterialCount(); ++i) {
        node->getMaterial(i).BackfaceCulling = false;
        node->getMaterial(i).FrontfaceCulling = true;
    }
}

void graphics_object::load_texture(const std::string& path, int material)
{
    if (!changeable()) return;
    video::IVideoDriver* driver = owner->driver;
    // The bare "placeholder.png" is looked up in the working directory; when
    // it is not there the object is left without a texture.
    texture = file_exists(path) ? driver->getTexture(path.c_str()) : driver->getTexture("placeholder.png");
    if (!node) return;
    if (material < 0) {
        node->setMaterialTexture(0, texture);
    } else if (static_cast<u32>(material) < node->getMaterialCount()) {
        node->getMaterial(static_cast<u32>(material)).setTexture(0, texture);
    }
}

void graphics_object::load_custom_texture(const std::string& file, int material)
{
    if (!usable()) return;
    game_instance* game = owner->game;
    const std::string mod = game && game->engine ? game->engine->mod : (game ? game->start_mod : "default");
    load_texture(resolve_texture(mod, file), material);
}

void graphics_object::set_position(float x, float y, float z)
{
    if (changeable() && node) node->setPosition(core::vector3df(x, y, z));
}

void graphics_object::set_rotation(float x, float y, float z)
{
    if (changeable() && node) node->setRotation(core::vector3df(x, y, z));
}

void graphics_object::scale(float x, float y, float z)
{
    if (changeable() && node) node->setScale(core::vector3df(x, y, z));
}

void graphics_object::set_material_flag(int flag, bool value)
{
    if (changeable() && node) node->setMaterialFlag(static_cast<video::E_MATERIAL_FLAG>(flag), value);
}

void graphics_object::set_material_type(int material_type)
{
    if (changeable() && node) node->setMaterialType(static_cast<video::E_MATERIAL_TYPE>(material_type));
}

void graphics_object::add_shadows()
{
    if (!changeable() || !owner->shadow_flag || !node) return;
    scene::IMesh* caster = mesh ? mesh : animated_mesh;
    if (!caster) return;
    scene::ISceneManager* scene_manager = owner->scene_manager;

    // The shadow volume hangs off its own animated node wrapping the same mesh.
    scene::SAnimatedMesh* wrapper = new scene::SAnimatedMesh(caster, scene::EAMT_UNKNOWN);
    scene::IAnimatedMeshSceneNode* carrier = scene_manager->addAnimatedMeshSceneNode(wrapper, nullptr, -1);
    wrapper->drop();
    if (!carrier) return;
    carrier->setAnimationSpeed(1.0f);
    // The carrier would draw the mesh a second time, untextured and opaque,
    // over the object itself; it only casts the shadow.
    for (u32 i = 0; i < carrier->getMaterialCount(); ++i) {
        carrier->getMaterial(i).ColorMask = video::ECP_NONE;
        carrier->getMaterial(i).ZWriteEnable = false;
    }
    scene::IShadowVolumeSceneNode* shadow = carrier->addShadowVolumeSceneNode(nullptr, -1, true, 1000.0f);
    if (shadow) shadow->updateShadowVolumes();
    node->setMaterialFlag(video::EMF_LIGHTING, true);
    carrier->setParent(node);
}

void graphics_object::set_parent(graphics_object* new_parent)
{
    if (!changeable() || !node) return;
    // A hidden batch member would hide its new child with it.
    if (new_parent && new_parent->batch) owner->dissolve_batch(new_parent->batch);
    if (!new_parent) {
        parent = nullptr;
        node->setParent(owner->scene_manager->getRootSceneNode());
    } else if (new_parent->node) {
        parent = new_parent;
        node->setParent(new_parent->node);
    }
}

void graphics_object::unload()
{
    if (batch && owner) owner->dissolve_batch(batch);
    const bool live = usable() && node;
    if (owner) {
        auto& registry = owner->graphics_objects;
        auto it = std::find_if(registry.begin(), registry.end(), [this](graphics_object* o) { return o && o->id == id; });
        if (it != registry.end()) registry.erase(it);
        // Removing this node would take the children's nodes with it and
        // leave their objects pointing at freed nodes: they move to the root.
        for (graphics_object* other : registry) {
            if (!other || other->parent != this) continue;
            other->parent = nullptr;
            if (live && other->node) other->node->setParent(owner->scene_manager->getRootSceneNode());
        }
    }
    mesh = nullptr;
    animated_mesh = nullptr;
    if (live) node->remove();
    node = nullptr;
    delete this;
}
