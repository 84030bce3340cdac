/*
 * Replaces groups of still visuals that share a material with one combined mesh each. build
 * filters the candidates through mergeable, sorts them into groups by equal material, and has
 * append copy each member's vertices, already turned into world space, into the group's mesh. From
 * then on the members are hidden and carry a pointer to their batch, until dissolve undoes both.
 * The copy is taken once, so it does not follow a member that moves later.
 */
#include "presentation/scenery_batch.h"

#include <irrlicht/irrlicht.h>

#include "common/constants.h"
#include "presentation/graphics_object.h"

using namespace irr;

namespace {

// A mesh buffer with 16-bit indices holds at most this many vertices.
constexpr u32 MAX_VERTICES = 65535;

// The material is a copy of the first member's; the member pointers are borrowed from the
// candidate list.
struct material_group {
    video::SMaterial material;
    std::vector<graphics_object*> members;
};

// Appends the object's buffers, placed by its node, to the mesh: into the
// last buffer while it has room, else into a new one of the same material.
void append(scene::SMesh* mesh, const video::SMaterial& material, const graphics_object* object)
{
    // The node's world transformation is cached, so it is refreshed before the vertices are baked
    // with it.
    object->node->updateAbsolutePosition();
    const core::matrix4& place = object->node->getAbsoluteTransformation();
    for (u32 b = 0; b < object->mesh->getMeshBufferCount(); ++b) {
        const scene::IMeshBuffer* source = object->mesh->getMeshBuffer(b);
        const u32 count = source->getVertexCount();
        auto* target = mesh->getMeshBufferCount() > 0
                           ? static_cast<scene::SMeshBuffer*>(mesh->getMeshBuffer(mesh->getMeshBufferCount() - 1))
                           : nullptr;
        // With 65530 vertices in the buffer, a 24-vertex cube would make 65554, so it starts a new
        // buffer. A source never exceeds an empty buffer, because mergeable checks its size.
        if (!target || target->Vertices.size() + count > MAX_VERTICES) {
            target = new scene::SMeshBuffer();
            target->Material = material;
            target->setHardwareMappingHint(scene::EHM_STATIC);
            mesh->addMeshBuffer(target);
            target->drop();  // the mesh holds it
        }
        // Taken before the vertices go in: with 48 already present, source index 3 becomes 51.
        const u16 base = static_cast<u16>(target->Vertices.size());
        // The cast, like the 16-bit index pointer below, relies on the vertex and index types
        // mergeable let through.
        const auto* vertices = static_cast<const video::S3DVertex*>(source->getVertices());
        for (u32 v = 0; v < count; ++v) {
            video::S3DVertex vertex = vertices[v];
            place.transformVect(vertex.Pos);
            // Scale one: a pure turn, which keeps the normal's length. Not
            // normalised: the geometry creator's cube has corner normals of
            // length sqrt(3), and the fixed-function lighting takes them as
            // they are, so a unit normal would light it darker.
            place.rotateVect(vertex.Normal);
            target->Vertices.push_back(vertex);
        }
        const u16* indices = source->getIndices();
        for (u32 i = 0; i < source->getIndexCount(); ++i)
            target->Indices.push_back(static_cast<u16>(base + indices[i]));
    }
}

}  // namespace

bool scenery_batch::mergeable(const graphics_object* object, const scene::ISceneNode* root)
{
    if (!object || object->batch || !object->node || !object->mesh || object->type == GRAPHICS_OBJECT_TYPE_MESH)
        return false;
    scene::ISceneNode* node = object->node;  // getMaterial has no const form
    // Hiding a node also hides its children, so a node with children must stay out.
    if (!node->isVisible() || !node->getChildren().empty() || node->getParent() != root) return false;
    // An animator would move the node away from its copy, and append turns normals without
    // correcting for scale.
    if (node->getScale() != core::vector3df(1.0f, 1.0f, 1.0f) || !node->getAnimators().empty()) return false;
    // One buffer with one material lets material 0 speak for the whole object when groups are
    // formed.
    if (object->mesh->getMeshBufferCount() != 1 || node->getMaterialCount() != 1) return false;
    const scene::IMeshBuffer* buffer = object->mesh->getMeshBuffer(0);
    if (buffer->getVertexType() != video::EVT_STANDARD || buffer->getIndexType() != video::EIT_16BIT) return false;
    if (buffer->getVertexCount() > MAX_VERTICES) return false;
    // Transparent nodes are drawn sorted by distance, an order that would be lost inside one mesh.
    return !node->getMaterial(0).isTransparent();
}

std::vector<scenery_batch*> scenery_batch::build(scene::ISceneManager* scene_manager,
                                                 const std::vector<graphics_object*>& candidates)
{
    std::vector<scenery_batch*> made;
    if (!scene_manager) return made;
    const scene::ISceneNode* root = scene_manager->getRootSceneNode();
    std::vector<material_group> groups;
    for (graphics_object* object : candidates) {
        if (!mergeable(object, root)) continue;
        const video::SMaterial& material = object->node->getMaterial(0);
        material_group* group = nullptr;
        for (material_group& g : groups)
            if (g.material == material) group = &g;
        if (!group) {
            groups.push_back(material_group{material, {}});
            // Points into the vector, so it is good only until the next push_back; it is not kept
            // beyond this pass.
            group = &groups.back();
        }
        group->members.push_back(object);
    }
    for (const material_group& group : groups) {
        // A lone member would still cost one node, so it stays as it is.
        if (group.members.size() < 2) continue;
        scene::SMesh* mesh = new scene::SMesh();
        for (const graphics_object* member : group.members) append(mesh, group.material, member);
        // Buffer boxes come first, since the mesh box is built from them and culling by box
        // depends on it.
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) mesh->getMeshBuffer(b)->recalculateBoundingBox();
        mesh->recalculateBoundingBox();
        scene::IMeshSceneNode* node = scene_manager->addMeshSceneNode(mesh, nullptr, -1);
        mesh->drop();  // the node holds it
        // Without a node the members have not been touched yet and stay visible.
        if (!node) continue;
        node->setAutomaticCulling(scene::EAC_BOX);
        scenery_batch* batch = new scenery_batch();
        batch->node = node;
        batch->members = group.members;
        for (graphics_object* member : batch->members) {
            member->batch = batch;
            member->node->setVisible(false);
        }
        made.push_back(batch);
    }
    return made;
}

// A second call does nothing, as the list is empty and the node null. The members must still exist
// when this runs, and the batch object itself is not deleted here.
void scenery_batch::dissolve()
{
    for (graphics_object* member : members) {
        member->batch = nullptr;
        if (member->node) member->node->setVisible(true);
    }
    members.clear();
    if (node) node->remove();
    node = nullptr;
}
