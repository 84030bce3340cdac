#pragma once
// Fixed scenery drawn in few calls: the visuals of bodiless game objects
// (stands, boards, markings) that share a material are copied, in place,
// into one mesh drawn by one node, while their own nodes are hidden. A
// software renderer pays for every node drawn; the default rink has
// hundreds of such pieces. Any change to a member dissolves its batch: the
// member nodes show again as they are and the copy goes.

#include <vector>

namespace irr {
namespace scene {
class ISceneManager;
class ISceneNode;
}  // namespace scene
}  // namespace irr

class graphics_object;

class scenery_batch {
public:
    std::vector<graphics_object*> members;
    irr::scene::ISceneNode* node = nullptr;  // draws the copy

    // One batch for every material shared by two or more of the candidates
    // that can be merged (see mergeable); the batches are made, their
    // members hidden and marked with their batch.
    static std::vector<scenery_batch*> build(irr::scene::ISceneManager* scene_manager,
                                             const std::vector<graphics_object*>& candidates);
    // A primitive, unbatched, visible, with nothing hung under it, under the
    // scene's root at scale one, of opaque materials: drawn from a copy
    // placed once, it looks the same.
    static bool mergeable(const graphics_object* object, const irr::scene::ISceneNode* root);
    // Shows the members again and removes the copy's node.
    void dissolve();
};
