/*
 * Creates, colours and removes the visual pieces attached to a skater's bodies. build_skater_look
 * makes the stick pieces, rearranges the collision visuals on a client, adds the eye node and
 * loads the two animated meshes, storing each in a field of the skater. paint_skater_look then
 * colours whatever pieces exist, so it has to follow the build, and release_skater_look takes the
 * pieces away and nulls their fields. Building and painting do nothing without initialized
 * graphics.
 */
#include "presentation/skater_look.h"

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "physics/physics_object.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"
#include "roster/color.h"
#include "roster/team.h"
#include "skater/player.h"

namespace {

// Null for a missing skater, game or graphics, and for graphics not yet initialized. A non-null
// result therefore also proves that skater and skater->game can be used.
graphics_instance* live_graphics(const player* skater)
{
    graphics_instance* graphics = skater && skater->game ? skater->game->graphics : nullptr;
    return graphics && graphics->initialized ? graphics : nullptr;
}

// Reads skater->game unchecked, so call it only after live_graphics has succeeded. A missing
// engine counts as normal lighting.
bool fullbright(const player* skater)
{
    return skater->game->engine && skater->game->engine->fullbright_players;
}

// Hangs the child's visual under the parent's where it is now: its pose
// becomes one relative to the parent's, so the physics step must stop
// writing the child's world pose into it.
void set_visual_parent(physics_object* child, physics_object* parent)
{
    if (!child || !child->visual || !parent || !parent->visual) return;
    irr::scene::ISceneNode* node = child->visual->node;
    irr::scene::ISceneNode* carrier = parent->visual->node;
    if (node && carrier) {
        // Both world transformations are cached and must be current, and they are read before the
        // parent changes.
        carrier->updateAbsolutePosition();
        node->updateAbsolutePosition();
        irr::core::matrix4 to_carrier;
        if (carrier->getAbsoluteTransformation().getInverse(to_carrier)) {
            // The inverse takes the carrier's pose out of the child's: with neither turned, a
            // carrier at x = 10 and a child at x = 12 give a relative x of 2. Only position and
            // rotation are carried over, not scale.
            const irr::core::matrix4 relative = to_carrier * node->getAbsoluteTransformation();
            node->setPosition(relative.getTranslation());
            node->setRotation(relative.getRotationDegrees());
        }
    }
    child->visual->set_parent(parent->visual);
    child->sync_visual = false;
}

// Takes the pointer by reference so the skater's own field becomes null, which makes a repeated
// release harmless.
template <typename T>
void unload_and_clear(T*& p)
{
    if (!p) return;
    p->unload();
    p = nullptr;
}

// The blade drawn over the stick's box and a see-through shaft up to the
// hands; they cast a shadow when the match asks for tool shadows.
void build_stick(player* skater, graphics_instance* graphics)
{
    physics_object* stick = skater->stick;
    if (!stick || !stick->visual) return;
    engine_instance* engine = skater->game->engine;
    // The flag lives on the shared graphics instance, so it is set before the cubes are created
    // and cleared at the end, or later objects would inherit it.
    graphics->shadow_flag = engine ? engine->shadows_tool : false;
    skater->stick_blade_visual =
        graphics->create_cube(skater->blade_thickness, skater->blade_height, skater->blade_length);
    if (graphics_object* blade = skater->stick_blade_visual) {
        blade->set_parent(stick->visual);
        if (fullbright(skater)) blade->set_material_flag(irr::video::EMF_LIGHTING, false);
    }
    if (skater->game->network_type.has_window() && fullbright(skater))
        stick->visual->set_material_flag(irr::video::EMF_LIGHTING, false);
    const float shaft_length = skater->shaft_length;
    skater->stick_shaft_visual = graphics->create_cube(0.75f * skater->blade_thickness,
                                                       0.75f * skater->blade_thickness, 1.1f * shaft_length);
    if (graphics_object* shaft = skater->stick_shaft_visual) {
        shaft->set_parent(stick->visual);
        // The shaft leans 30 degrees, and sin 30 = 0.5, so a centre half a shaft length up the
        // slope lies shaft_length / 4 above the blade's top edge. With a blade height of 0.2 and a
        // shaft length of 2, y is 0.1 + 0.5 = 0.6. The cube is a tenth longer than shaft_length,
        // so its lower end reaches slightly into the blade.
        shaft->set_position(0.0f, skater->blade_height / 2.0f + shaft_length / 4.0f,
                            -shaft_length / 2.0f - skater->blade_length / 3.0f);
        shaft->set_rotation(30.0f, 0.0f, 0.0f);
        shaft->set_material_flag(irr::video::EMF_WIREFRAME, true);
        shaft->set_material_flag(irr::video::EMF_COLOR_MATERIAL, true);
        shaft->set_color(50, 0, 0, 10);
    }
    // A starting colour, replaced by paint_skater_look once the team has a stick colour.
    stick->visual->set_color(255, 0, 0, 255);
    graphics->shadow_flag = false;
}

}  // namespace

// The fields are overwritten without a look at their old values, so a skater that already has a
// look must be released first.
void build_skater_look(player* skater)
{
    graphics_instance* graphics = live_graphics(skater);
    if (!graphics) return;
    build_stick(skater, graphics);

    // A client's poses come from the server: the parts it does not move
    // itself hang under the bodies it places.
    if (skater->game->network_type.is_client()) {
        // The head and shoulders follow the upper body and the hips follow the lower one. Parts
        // without a visual are skipped.
        set_visual_parent(skater->head, skater->upper_body);
        set_visual_parent(skater->shoulder_sphere_1, skater->upper_body);
        set_visual_parent(skater->shoulder_sphere_2, skater->upper_body);
        set_visual_parent(skater->hip_sphere_1, skater->body);
        set_visual_parent(skater->hip_sphere_2, skater->body);
    }

    physics_object* head = skater->head;
    if (head && head->visual && head->visual->node) {
        // The eyes: a little below and ahead of the head's centre.
        skater->head_node = graphics->scene_manager->addEmptySceneNode(head->visual->node);
        skater->head_node->setPosition(irr::core::vector3df(0.0f, -0.45f, 1.0f));
    }
    skater->legs_mesh = graphics->create_animated_mesh("player_legs.b3d");
    skater->upper_body_mesh = graphics->create_animated_mesh("player_upper_body.b3d");
    // Either mesh may be missing, and the other is still set up.
    for (graphics_object* mesh : {skater->legs_mesh, skater->upper_body_mesh}) {
        if (!mesh) continue;
        mesh->scale(19.0f, 19.0f, 19.0f);
        if (mesh->animated_mesh)
            graphics->scene_manager->getMeshManipulator()->recalculateNormals(mesh->animated_mesh, true);
        mesh->set_rotation(0.0f, 180.0f, 0.0f);
        mesh->set_position(0.0f, -skater->size, 0.0f);
        // The meshes are scaled by 19, which would stretch their normals too and upset the
        // lighting unless they are normalized again.
        mesh->set_material_flag(irr::video::EMF_NORMALIZE_NORMALS, true);
        mesh->set_material_flag(irr::video::EMF_COLOR_MATERIAL, true);
    }
    // The position and rotation set above now count relative to the body's visual, so the mesh
    // moves with it.
    if (skater->legs_mesh && skater->body && skater->body->visual) skater->legs_mesh->set_parent(skater->body->visual);
    if (skater->upper_body_mesh && skater->upper_body && skater->upper_body->visual)
        skater->upper_body_mesh->set_parent(skater->upper_body->visual);
}

// May be called again when colours change. A colour the team lacks leaves the matching parts as
// they were.
void paint_skater_look(player* skater)
{
    if (!live_graphics(skater) || !skater->team) return;
    const team* t = skater->team;
    physics_object* stick = skater->stick;
    if (const color* c = t->color_stick) {
        if (skater->stick_blade_visual) skater->stick_blade_visual->set_color(c->r, c->g, c->b, c->a);
        if (stick && stick->visual) stick->visual->set_color(c->r, c->g, c->b, c->a);
        if (skater->stick_shaft_visual) {
            // The alpha is fixed at 40 instead of the team's value, which keeps the shaft
            // see-through.
            skater->stick_shaft_visual->set_color(c->r, c->g, c->b, 40);
            skater->stick_shaft_visual->set_material_flag(irr::video::EMF_WIREFRAME, true);
        }
    }
    const color* shirt = t->color_shirt;
    const color* pants = t->color_pants;
    // Children 0 and 1 take the team's shirt and pants colours on both meshes; the other children
    // set here have fixed colours, the same for every team.
    if (graphics_object* legs = skater->legs_mesh) {
        if (shirt) legs->set_child_color(0, shirt->r, shirt->g, shirt->b, shirt->a);
        if (pants) legs->set_child_color(1, pants->r, pants->g, pants->b, 255);
        legs->set_child_color(2, 200, 200, 200, 255);
        legs->set_child_color(3, 10, 10, 10, 255);
    }
    if (graphics_object* upper = skater->upper_body_mesh) {
        if (pants) upper->set_child_color(1, pants->r, pants->g, pants->b, pants->a);
        if (shirt) upper->set_child_color(0, shirt->r, shirt->g, shirt->b, 255);
        upper->set_child_color(5, 255, 220, 177, 255);
    }
    // Only the stick's box and blade are switched to full brightness here; the shaft and the two
    // meshes are left alone.
    if (fullbright(skater)) {
        if (stick && stick->visual) stick->visual->set_material_flag(irr::video::EMF_LIGHTING, false);
        if (skater->stick_blade_visual)
            skater->stick_blade_visual->set_material_flag(irr::video::EMF_LIGHTING, false);
    }
}

// Does not ask for live graphics, so it also works when they are no longer initialized. The skater
// itself must not be null.
void release_skater_look(player* skater)
{
    // This is a bare scene node and not a graphics_object, so it is removed directly instead of
    // unloaded.
    if (skater->head_node) {
        skater->head_node->remove();
        skater->head_node = nullptr;
    }
    unload_and_clear(skater->stick_shaft_visual);
    unload_and_clear(skater->upper_body_mesh);
    unload_and_clear(skater->legs_mesh);
    unload_and_clear(skater->stick_blade_visual);
}
