// Graphics objects on the null driver: creation, colours, textures, shadows,
// parents and unloading, checked on the scene nodes and meshes themselves.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/constants.h"
#include "graphics_fixture.h"
#include "presentation/graphics_object.h"
#include "presentation/scenery_batch.h"

namespace fs = std::filesystem;
using namespace irr;

namespace {

// Runs graphics objects without a window and checks what each call leaves behind. SetUp opens the
// inherited graphics layer, a test creates objects through `graphics` and calls their setters,
// then reads the result straight from the Irrlicht node, material and vertex data. The static
// helpers turn that raw data into one comparable value. The textures fixture below builds on this
// one and adds a mod folder of its own.
class graphics_objects : public graphics_fixture {
protected:
    void SetUp() override
    {
        graphics_fixture::SetUp();
        // The base SetUp has to run before open(). A fatal failure here makes GoogleTest skip the
        // test body, so tests can use `graphics` without checking it.
        ASSERT_TRUE(open());
    }

    // getVertices() returns untyped memory, so the cast holds only for buffers with S3DVertex data
    // at the front of each vertex. The buffer needs at least one vertex.
    static video::SColor first_vertex_color(scene::IMeshBuffer* buffer)
    {
        return static_cast<video::S3DVertex*>(buffer->getVertices())[0].Color;
    }

    // Every vertex of every buffer has this colour.
    static bool all_vertices(scene::IMesh* mesh, video::SColor color)
    {
        // A mesh without buffers or vertices passes, since nothing contradicts the colour.
        // Stepping by index also relies on plain S3DVertex elements; a larger vertex type would
        // put every element after the first at the wrong address.
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
            scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
            for (u32 v = 0; v < buffer->getVertexCount(); ++v)
                if (static_cast<video::S3DVertex*>(buffer->getVertices())[v].Color != color) return false;
        }
        return true;
    }

    static std::string texture_path(const video::ITexture* texture)
    {
        // A missing texture becomes readable text, so a failed comparison prints "(none)" instead
        // of dereferencing null.
        return texture ? std::string(texture->getName().getPath().c_str()) : std::string("(none)");
    }

    static bool ends_with(const std::string& text, const std::string& tail)
    {
        // The length test must come first: the sizes are unsigned, so a tail longer than the text
        // would wrap the start offset and make compare() throw. Matching only the tail accepts a
        // path with or without leading directories.
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(graphics_objects, primitives_get_numbered_white_culled_nodes)
{
    // The rows of a braced list are evaluated from top to bottom, so the objects are created in
    // table order. That is what lets the loop expect id 1 for row 0 up to id 5 for row 4.
    const struct {
        graphics_object* object;
        int type;
    } made[] = {
        {graphics->create_cube(2, 3, 4), GRAPHICS_OBJECT_TYPE_CUBE},
        {graphics->create_sphere(5), GRAPHICS_OBJECT_TYPE_SPHERE},
        {graphics->create_cylinder(1, 6), GRAPHICS_OBJECT_TYPE_CYLINDER},
        {graphics->create_plane(7, 8), GRAPHICS_OBJECT_TYPE_PLANE},
        {graphics->create_mesh("data/mesh/puck.b3d"), GRAPHICS_OBJECT_TYPE_MESH},
    };
    // This also shows that open() leaves no objects of its own in the list; one more would shift
    // every index and id checked below.
    ASSERT_EQ(graphics->graphics_objects.size(), std::size(made));
    for (std::size_t i = 0; i < std::size(made); ++i) {
        graphics_object* o = made[i].object;
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->id, static_cast<int>(i) + 1);
        EXPECT_EQ(o->type, made[i].type);
        EXPECT_EQ(o->owner, graphics);
        EXPECT_EQ(graphics->graphics_objects[i], o);
        ASSERT_NE(o->mesh, nullptr);
        ASSERT_NE(o->node, nullptr);
        EXPECT_EQ(o->node->getAutomaticCulling(), scene::EAC_BOX);
        EXPECT_EQ(o->node->getPosition(), core::vector3df(0, 0, 0));
        EXPECT_TRUE(all_vertices(o->mesh, video::SColor(255, 255, 255, 255))) << i;
        EXPECT_TRUE(o->node->getChildren().empty()) << "no shadow without shadow_flag";
    }
    // The cube's size is the one asked for.
    const core::aabbox3df box = made[0].object->mesh->getBoundingBox();
    // getExtent() is the far corner minus the near one, so these are full edge lengths, not half
    // sizes measured from the centre.
    EXPECT_FLOAT_EQ(box.getExtent().X, 2.0f);
    EXPECT_FLOAT_EQ(box.getExtent().Y, 3.0f);
    EXPECT_FLOAT_EQ(box.getExtent().Z, 4.0f);
}

TEST_F(graphics_objects, a_missing_mesh_file_gives_an_object_without_node)
{
    // create_mesh takes a path from the working directory, while create_animated_mesh further down
    // takes a bare file name. Both still return an object when loading fails, so callers have to
    // check the node and not the returned pointer.
    graphics_object* o = graphics->create_mesh("data/mesh/no_such_mesh.b3d");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->node, nullptr);
    EXPECT_EQ(o->mesh, nullptr);
    // These calls have no checks of their own: the test is that each returns although there is no
    // node or mesh to act on. unload() must still take the object out of the list.
    o->set_color(1, 2, 3, 4);
    o->load_custom_texture("puck.png");
    o->set_position(1, 2, 3);
    o->unload();
    EXPECT_TRUE(graphics->graphics_objects.empty());

    graphics_object* a = graphics->create_animated_mesh("no_such_mesh.b3d");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->node, nullptr);
    EXPECT_EQ(a->animated_mesh, nullptr);
}

TEST_F(graphics_objects, set_color_switches_to_vertex_alpha_only_when_translucent)
{
    // 254 is the edge case: one step below 255 already switches the material to blending and
    // stores the given alpha unchanged.
    const struct {
        int alpha;
        video::E_MATERIAL_TYPE material;
        u32 vertex_alpha;
    } cases[] = {
        {255, video::EMT_SOLID, 1},  // opaque colours keep vertex alpha 1
        {254, video::EMT_TRANSPARENT_VERTEX_ALPHA, 254},
        {128, video::EMT_TRANSPARENT_VERTEX_ALPHA, 128},
        {0, video::EMT_TRANSPARENT_VERTEX_ALPHA, 0},
    };
    for (const auto& c : cases) {
        // A new cube for each row keeps the material left by one alpha from deciding the result of
        // the next.
        graphics_object* o = graphics->create_cube(1, 1, 1);
        o->set_color(255, 10, 20, c.alpha);
        EXPECT_EQ(o->node->getMaterial(0).MaterialType, c.material) << c.alpha;
        // set_color takes alpha last and SColor takes it first, so set_color(255, 10, 20, 128) is
        // compared with SColor(128, 255, 10, 20).
        EXPECT_TRUE(all_vertices(o->mesh, video::SColor(c.vertex_alpha, 255, 10, 20))) << c.alpha;
    }
}

TEST_F(graphics_objects, an_opaque_colour_makes_a_see_through_object_solid_again)
{
    // Physics visuals start at alpha 0; a container painted opaque afterwards
    // must show. A texture-alpha material chosen on purpose is kept.
    graphics_object* wall = graphics->create_cube(1, 1, 1);
    wall->set_color(255, 0, 255, 0);
    // A cube starts out solid, so without this check the test for solid below could pass even if
    // the first colour had never switched the material.
    ASSERT_EQ(wall->node->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_VERTEX_ALPHA);
    wall->set_color(200, 200, 200, 255);
    EXPECT_EQ(wall->node->getMaterial(0).MaterialType, video::EMT_SOLID);
    // The vertex alpha expected here is 255, unlike the 1 expected when an opaque colour is set on
    // an object that was never translucent.
    EXPECT_TRUE(all_vertices(wall->mesh, video::SColor(255, 200, 200, 200)));

    graphics_object* decal = graphics->create_cube(1, 1, 1);
    // The material is chosen before the colour, because the point is that an opaque set_color
    // resets only the vertex-alpha material and leaves this one alone.
    decal->set_material_type(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    decal->set_color(200, 200, 200, 255);
    EXPECT_EQ(decal->node->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
}

// Only what would change no pixel is left out of a frame, and for that
// frame only.
TEST_F(graphics_objects, see_through_leaves_are_left_out_of_the_frame)
{
    graphics_object* rider = graphics->create_sphere(1);
    const struct {
        const char* what;
        graphics_object* object;
        bool unseen;
    } cases[] = {
        {"alpha 0", graphics->create_sphere(1), true},
        {"alpha 1", graphics->create_sphere(1), false},
        {"alpha 0, solid material chosen afterwards", graphics->create_cube(1, 1, 1), false},
        {"alpha 0 with a child", graphics->create_cube(1, 1, 1), false},
        {"alpha 0, then opaque", graphics->create_cylinder(1, 1), false},
        {"alpha 0 on a mesh shared with other objects", graphics->create_mesh("data/mesh/puck.b3d"), false},
        {"alpha 0, hidden on purpose", graphics->create_sphere(1), false},
    };
    // Every row starts at alpha 0 and the lines below then adjust single rows by index, so
    // reordering the table means changing those indices too. The solid material has to come after
    // this loop, since set_color with alpha 0 would switch it back to blending.
    for (const auto& c : cases) c.object->set_color(255, 0, 255, 0);
    cases[1].object->set_color(255, 0, 255, 1);
    cases[2].object->set_material_type(video::EMT_SOLID);
    // Irrlicht skips the children of an invisible node, so leaving this cube out of a frame would
    // make the opaque rider disappear with it.
    rider->set_parent(cases[3].object);
    cases[4].object->set_color(255, 0, 255, 255);
    cases[6].object->node->setVisible(false);
    for (const auto& c : cases) EXPECT_EQ(c.object->unseen(), c.unseen) << c.what;

    graphics->draw_scene();
    EXPECT_TRUE(cases[0].object->node->isVisible()) << "left out for the frame only";
    EXPECT_FALSE(cases[6].object->node->isVisible()) << "a node hidden on purpose stays hidden";
}

// Fixed scenery of one material is drawn by one node from a copy in the
// members' places; a change to a member gives every member of its batch its
// own node back.
TEST_F(graphics_objects, scenery_of_one_material_is_batched_until_a_member_changes)
{
    graphics_object* a = graphics->create_cube(2, 2, 2);
    graphics_object* b = graphics->create_cube(2, 2, 2);
    graphics_object* c = graphics->create_plane(4, 4);
    graphics_object* unlit = graphics->create_cube(1, 1, 1);
    graphics_object* glass = graphics->create_cube(1, 1, 1);
    graphics_object* carrier = graphics->create_cube(1, 1, 1);
    // The cubes are 2 wide, so a spans x 9 to 11 and b spans -11 to -9. A quarter turn about Y
    // leaves b's extent the same.
    a->set_position(10, 0, 0);
    b->set_position(-10, 0, 0);
    b->set_rotation(0, 90, 0);
    unlit->set_material_flag(video::EMF_LIGHTING, false);  // a material of its own
    glass->set_color(200, 200, 255, 128);
    // Hiding the carrier's own node would hide this sphere too, so the carrier has to stay out of
    // the batch. The unlit cube stays out for its material and the glass one for its translucency.
    graphics->create_sphere(1)->set_parent(carrier);
    graphics->batch_scenery({a, b, c, unlit, glass, carrier});

    ASSERT_EQ(graphics->batches.size(), 1u);
    scenery_batch* batch = graphics->batches[0];
    EXPECT_EQ(batch->members, (std::vector<graphics_object*>{a, b, c}));
    for (graphics_object* o : {a, b, c}) {
        EXPECT_EQ(o->batch, batch);
        // While the batch draws the copy, the members' own nodes must be hidden, or the same
        // surfaces would be drawn twice.
        EXPECT_FALSE(o->node->isVisible());
    }
    for (graphics_object* o : {unlit, glass, carrier}) {
        EXPECT_EQ(o->batch, nullptr);
        EXPECT_TRUE(o->node->isVisible());
    }
    // The copy lies where the members are: a at x 10, b turned at x -10.
    scene::IMesh* copy = static_cast<scene::IMeshSceneNode*>(batch->node)->getMesh();
    // The outer faces of the two cubes give -11 and 11; the 4 by 4 plane at the origin lies
    // between them. Copying the meshes without their node positions would give a box only a few
    // units wide. The tolerance allows for rounding in b's rotation.
    const core::aabbox3df box = copy->getBoundingBox();
    EXPECT_NEAR(box.MinEdge.X, -11.0f, 1e-4f);
    EXPECT_NEAR(box.MaxEdge.X, 11.0f, 1e-4f);
    u32 vertices = 0;
    // Summing over all buffers makes the check independent of how the copy is split. Two cubes
    // plus one plane means each member was copied exactly once.
    for (u32 i = 0; i < copy->getMeshBufferCount(); ++i) vertices += copy->getMeshBuffer(i)->getVertexCount();
    EXPECT_EQ(vertices, a->mesh->getMeshBuffer(0)->getVertexCount() * 2 + c->mesh->getMeshBuffer(0)->getVertexCount());

    // A member moved: the batch goes and each member shows itself, moved.
    b->set_position(-20, 0, 0);
    EXPECT_TRUE(graphics->batches.empty());
    for (graphics_object* o : {a, b, c}) {
        EXPECT_EQ(o->batch, nullptr);
        EXPECT_TRUE(o->node->isVisible());
    }
    EXPECT_EQ(b->node->getPosition(), core::vector3df(-20, 0, 0));

    // A member unloaded takes its batch apart first.
    graphics->batch_scenery({a, c});
    ASSERT_EQ(graphics->batches.size(), 1u);
    a->unload();
    EXPECT_TRUE(graphics->batches.empty());
    EXPECT_TRUE(c->node->isVisible());
}

TEST_F(graphics_objects, static_meshes_share_colours_animated_meshes_do_not)
{
    graphics_object* s1 = graphics->create_mesh("data/mesh/puck.b3d");
    graphics_object* s2 = graphics->create_mesh("data/mesh/puck.b3d");
    // Both objects point to one mesh, so a colour set through s1 shows on s2 as well. Code that
    // needs separate colours cannot use two objects made from the same static mesh file.
    EXPECT_EQ(s1->mesh, s2->mesh);
    s1->set_color(200, 0, 0, 255);
    EXPECT_TRUE(all_vertices(s2->mesh, video::SColor(1, 200, 0, 0)));

    graphics_object* a1 = graphics->create_animated_mesh("player_legs.b3d");
    graphics_object* a2 = graphics->create_animated_mesh("player_legs.b3d");
    ASSERT_NE(a1->animated_mesh, nullptr);
    ASSERT_NE(a2->animated_mesh, nullptr);
    EXPECT_NE(a1->animated_mesh, a2->animated_mesh);
    EXPECT_EQ(a1->mesh, nullptr);
    // Joints moved by hand would leave the culling box behind.
    EXPECT_EQ(a1->node->getAutomaticCulling(), scene::EAC_OFF);
    // Buffer 0 is coloured and buffer 1 is checked for staying white, so the model needs at least
    // two.
    ASSERT_GE(a1->animated_mesh->getMeshBufferCount(), 2u);
    a1->set_child_color(0, 255, 0, 0, 255);
    a2->set_child_color(0, 0, 0, 255, 255);
    EXPECT_EQ(first_vertex_color(a1->animated_mesh->getMeshBuffer(0)), video::SColor(1, 255, 0, 0));
    EXPECT_EQ(first_vertex_color(a2->animated_mesh->getMeshBuffer(0)), video::SColor(1, 0, 0, 255));
    // Other buffers keep the white every new object starts with.
    EXPECT_EQ(first_vertex_color(a1->animated_mesh->getMeshBuffer(1)), video::SColor(255, 255, 255, 255));
    // A translucent child colour blends the whole node; a buffer index past
    // the end changes nothing.
    a1->set_child_color(1, 0, 255, 0, 100);
    EXPECT_EQ(first_vertex_color(a1->animated_mesh->getMeshBuffer(1)), video::SColor(100, 0, 255, 0));
    EXPECT_EQ(a1->node->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_VERTEX_ALPHA);
    // The alpha of 4 matters: if the call checked the index only when writing vertices, it would
    // still switch the node to blending, and the solid material expected below would be gone.
    a2->set_child_color(99, 1, 2, 3, 4);
    EXPECT_EQ(a2->node->getMaterial(0).MaterialType, video::EMT_SOLID);
}

// A mod folder of our own in the runnable tree's data/mods/, named for this
// process: the suite runs tests side by side, and one test's clean-up took
// the folder from under another.
class textures : public graphics_objects {
protected:
    const std::string mod = "graphics_object_test_" + std::to_string(getpid());
    fs::path mod_textures;

    void SetUp() override
    {
        graphics_objects::SetUp();
        app.start_mod = mod;
        mod_textures = fs::path("data/mods") / mod / "textures";
        fs::create_directories(mod_textures);
        // The same image is copied under two names. puck.png also exists in the shared folder, so
        // loading it shows which folder wins, while mod_only.png can be found only through the
        // mod.
        fs::copy_file("data/textures/active_ball.png", mod_textures / "puck.png", fs::copy_options::overwrite_existing);
        fs::copy_file("data/textures/active_ball.png", mod_textures / "mod_only.png",
                      fs::copy_options::overwrite_existing);
    }

    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, so the base TearDown still
        // runs when the folder cannot be removed.
        fs::remove_all(fs::path("data/mods") / mod, ignored);
        graphics_objects::TearDown();
    }
};

TEST_F(textures, custom_textures_come_from_the_mod_then_the_shared_folder_then_the_placeholder)
{
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"puck.png", "data/mods/" + mod + "/textures/puck.png"},  // the mod's copy wins
        {"mod_only.png", "data/mods/" + mod + "/textures/mod_only.png"},
        {"active_cube.png", "data/textures/active_cube.png"},
        {"nowhere.png", "data/textures/placeholder.png"},
    };
    for (const auto& c : cases) {
        graphics_object* o = graphics->create_cube(1, 1, 1);
        // Index -1 applies the texture to all materials of the node, as the next test checks on a
        // mesh with several.
        o->load_custom_texture(c.name, -1);
        EXPECT_TRUE(ends_with(texture_path(o->texture), c.expected)) << c.name << " -> " << texture_path(o->texture);
        EXPECT_EQ(o->node->getMaterial(0).getTexture(0), o->texture);
    }
}

TEST_F(textures, load_texture_sets_one_material_or_all)
{
    graphics_object* o = graphics->create_mesh("data/mesh/player_legs.b3d");
    // Index 2 is set below, so four materials leave neighbours on both sides to show that only the
    // chosen one changes.
    ASSERT_GE(o->node->getMaterialCount(), 4u);
    o->load_texture("data/textures/puck.png", 2);
    for (u32 i = 0; i < o->node->getMaterialCount(); ++i) {
        if (i == 2) EXPECT_EQ(o->node->getMaterial(i).getTexture(0), o->texture);
        else EXPECT_EQ(o->node->getMaterial(i).getTexture(0), nullptr) << i;
    }
    o->load_texture("data/textures/active_cube.png", -1);
    for (u32 i = 0; i < o->node->getMaterialCount(); ++i) EXPECT_EQ(o->node->getMaterial(i).getTexture(0), o->texture);
    // An index past the materials only records the texture.
    video::ITexture* before = o->node->getMaterial(0).getTexture(0);
    o->load_texture("data/textures/puck.png", 50);
    EXPECT_EQ(o->node->getMaterial(0).getTexture(0), before);
    EXPECT_TRUE(ends_with(texture_path(o->texture), "data/textures/puck.png"));

    // A missing exact path falls back to a bare "placeholder.png" in the
    // working directory, which the runnable tree does not have.
    o->load_texture("data/textures/missing.png", -1);
    // Unlike load_custom_texture, this call ends with no texture at all, and with -1 it also
    // clears the ones the materials had before.
    EXPECT_EQ(o->texture, nullptr);
    EXPECT_EQ(o->node->getMaterial(0).getTexture(0), nullptr);
}

TEST_F(graphics_objects, shadows_come_from_a_masked_carrier_under_the_node)
{
    // The flag must be set before the object is created, since the carrier node is expected right
    // after create_sphere.
    graphics->shadow_flag = true;
    graphics_object* o = graphics->create_sphere(3);
    EXPECT_TRUE(o->node->getMaterial(0).Lighting);
    ASSERT_EQ(o->node->getChildren().size(), 1u);
    scene::ISceneNode* carrier = *o->node->getChildren().begin();
    EXPECT_EQ(carrier->getType(), scene::ESNT_ANIMATED_MESH);
    // (The null driver has no stencil buffer, so no volume hangs under the
    // carrier here; the screenshot test sees it on OpenGL.)
    // The carrier only casts: it must not paint over the object.
    EXPECT_EQ(carrier->getMaterial(0).ColorMask, video::ECP_NONE);
    // The carrier sits in the same place as the object, so depth written by it could hide the
    // object's own surface.
    EXPECT_FALSE(carrier->getMaterial(0).ZWriteEnable);
}

TEST_F(graphics_objects, transforms_flip_and_material_settings_reach_the_node)
{
    graphics_object* o = graphics->create_cube(1, 1, 1);
    o->set_position(1, 2, 3);
    o->set_rotation(10, 20, 30);
    o->scale(2, 2, 2);
    o->set_shininess(42.0f);
    o->set_material_flag(video::EMF_LIGHTING, false);
    o->set_material_type(video::EMT_TRANSPARENT_ADD_COLOR);
    // Flipping swaps which side is culled: back faces are drawn and front faces dropped.
    o->flip();
    EXPECT_EQ(o->node->getPosition(), core::vector3df(1, 2, 3));
    EXPECT_EQ(o->node->getRotation(), core::vector3df(10, 20, 30));
    EXPECT_EQ(o->node->getScale(), core::vector3df(2, 2, 2));
    const video::SMaterial& m = o->node->getMaterial(0);
    EXPECT_FLOAT_EQ(m.Shininess, 42.0f);
    EXPECT_FALSE(m.Lighting);
    EXPECT_EQ(m.MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_FALSE(m.BackfaceCulling);
    EXPECT_TRUE(m.FrontfaceCulling);
}

TEST_F(graphics_objects, unloading_a_parent_keeps_its_children_in_the_scene)
{
    graphics_object* parent = graphics->create_cube(1, 1, 1);
    graphics_object* child = graphics->create_sphere(1);
    graphics_object* stranger = graphics->create_cube(1, 1, 1);
    stranger->node->remove();  // a parent without a node cannot adopt
    // remove() gives up the scene's reference, which may free the node, so the pointer is cleared
    // before set_parent can look at it.
    stranger->node = nullptr;
    child->set_parent(stranger);
    EXPECT_EQ(child->parent, nullptr);

    parent->set_position(10, 0, 0);
    child->set_parent(parent);
    EXPECT_EQ(child->parent, parent);
    EXPECT_EQ(child->node->getParent(), parent->node);
    // An absolute position is computed from the parent's stored one, and no frame is drawn here to
    // refresh them, so the parent must be updated first. The child at local (0, 0, 0) then lands
    // at (10, 0, 0).
    parent->node->updateAbsolutePosition();
    child->node->updateAbsolutePosition();
    EXPECT_EQ(child->node->getAbsolutePosition(), core::vector3df(10, 0, 0));

    parent->unload();
    // The child and the stranger remain. The child must be moved to the root before its parent's
    // node goes, or it would leave the scene with it.
    ASSERT_EQ(graphics->graphics_objects.size(), 2u);
    EXPECT_EQ(child->parent, nullptr);
    EXPECT_EQ(child->node->getParent(), graphics->scene_manager->getRootSceneNode());
    child->set_position(4, 5, 6);
    child->node->updateAbsolutePosition();
    // Still hanging under the old parent, the child would be at (14, 5, 6).
    EXPECT_EQ(child->node->getAbsolutePosition(), core::vector3df(4, 5, 6));

    child->set_parent(nullptr);
    EXPECT_EQ(child->node->getParent(), graphics->scene_manager->getRootSceneNode());
    child->unload();
    stranger->unload();
    EXPECT_TRUE(graphics->graphics_objects.empty());
}

}  // namespace
