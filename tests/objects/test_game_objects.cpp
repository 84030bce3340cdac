// Scripted game objects: which parts each kind gets, lights, and trigger
// callbacks run through the real script host.

#include <irrlicht/irrlicht.h>

#include "objects/active_object.h"
#include "objects/game_object.h"
#include "objects_fixture.h"

namespace {

// Creates game objects of each kind and checks which physics, graphics and light parts they
// receive, then drives trigger callbacks through the script host. Mass decides the physics side:
// in these cases -1 gives no geometry, 0 a static geom and a positive mass a geom with a body.
// Trigger tests depend on order: physics->process() records contacts on the active object, and
// perform() later walks those records and calls the script. The callback name has to be set before
// perform(), but may be set after the contact was recorded.
class game_objects : public objects_fixture {};

}  // namespace

TEST_F(game_objects, solids_get_a_body_and_a_step_only_with_a_mass)
{
    open_graphics();
    struct case_t {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        game_object* (*make)(engine_instance*, float mass);
        float mass;
        bool body;
        bool geometry;
        unsigned steps;
    };
    // Row order matters: the checks after the loop reach objects by index, with 1 the cube of mass
    // 5, 5 the plane and 6 the mesh with mass. Inserting a row earlier means changing those
    // indices.
    const case_t cases[] = {
        {"massless cube", [](engine_instance* e, float m) { return e->create_game_cube(4, 5, 6, m); }, -1, false, false, 0},
        {"cube of mass 5", [](engine_instance* e, float m) { return e->create_game_cube(4, 5, 6, m); }, 5, true, true, 1},
        {"static cube", [](engine_instance* e, float m) { return e->create_game_cube(4, 5, 6, m); }, 0, false, true, 1},
        {"sphere", [](engine_instance* e, float m) { return e->create_game_sphere(3, m); }, 2, true, true, 1},
        {"cylinder", [](engine_instance* e, float m) { return e->create_game_cylinder(3, 8, m); }, 2, true, true, 1},
        {"plane", [](engine_instance* e, float m) { return e->create_game_plane(30, 40, m); }, 2, true, true, 1},
        {"mesh with mass", [](engine_instance* e, float m) { return e->create_game_mesh("puck.b3d", 2, 3, 4, m); }, 1, true, true, 2},
        {"mesh without mass", [](engine_instance* e, float m) { return e->create_game_mesh("puck.b3d", 2, 3, 4, m); }, -1, false, false, 0},
    };
    for (const case_t& c : cases) {
        // Creating an object can itself advance the simulation, so the counter is compared as a
        // difference. A mesh with mass costs two steps, the other solids with geometry one, and a
        // mass of -1 none.
        const unsigned before = physics->step_count;
        const size_t visuals_before = graphics->graphics_objects.size();
        game_object* o = c.make(engine, c.mass);
        EXPECT_TRUE(o->initialized) << c.what;
        EXPECT_EQ(physics->step_count - before, c.steps) << c.what;
        ASSERT_NE(o->_graphics_object, nullptr) << c.what;
        // One visual only: the physics layer made none of its own.
        EXPECT_EQ(graphics->graphics_objects.size(), visuals_before + 1) << c.what;
        EXPECT_EQ(o->_physics_object != nullptr, c.geometry) << c.what;
        if (o->_physics_object) {
            // Both layers must point to the same visual, which lets a move or recolour work on one
            // node.
            EXPECT_EQ(o->_physics_object->visual, o->_graphics_object) << c.what;
            EXPECT_EQ(o->_physics_object->body != nullptr, c.body) << c.what;
        }
        // This flag belongs to the shared physics layer, so a value left behind by one creation
        // would carry over to the next.
        EXPECT_TRUE(physics->make_visuals);
    }
    game_object* heavy = engine->game_objects[1];
    dMass m;
    dBodyGetMass(heavy->_physics_object->body, &m);
    EXPECT_NEAR(m.mass, 5.0, 1e-9);
    dVector3 l;
    dGeomBoxGetLengths(engine->game_objects[5]->_physics_object->geom, l);  // the plane's thin box
    // A plane is a box 1 thick lying flat: 30 and 40 become its X and Z lengths.
    EXPECT_DOUBLE_EQ(l[1], 1.0);
    EXPECT_DOUBLE_EQ(l[2], 40.0);
    dGeomBoxGetLengths(engine->game_objects[6]->_physics_object->geom, l);  // the mesh's box is its scale
    EXPECT_DOUBLE_EQ(l[0], 2.0);
    EXPECT_DOUBLE_EQ(l[2], 4.0);
}

// open_graphics() is not called, so there is no scene to hold nodes or lights. Setters must cope
// with the null parts and still record what was asked for.
TEST_F(game_objects, without_graphics_only_the_physics_parts_exist)
{
    game_object* cube = engine->create_game_cube(4, 5, 6, 5);
    EXPECT_EQ(cube->_graphics_object, nullptr);
    ASSERT_NE(cube->_physics_object, nullptr);
    EXPECT_EQ(cube->_physics_object->visual, nullptr);
    // Operations on missing parts still store their values.
    cube->set_color(255, 0, 0, 128);
    cube->load_texture("none.png");
    cube->flip();
    EXPECT_FLOAT_EQ(cube->color_a, 128.0f);
    EXPECT_EQ(cube->texture, "none.png");
    EXPECT_TRUE(cube->flipped);
    game_object* light = engine->create_game_light(1, 300);
    EXPECT_EQ(light->light, nullptr);
    light->light_set_type(2);
    light->set_position(1, 2, 3);
    EXPECT_EQ(light->light_type, 2);
    EXPECT_FLOAT_EQ(light->position_y, 2.0f);
}

TEST_F(game_objects, a_missing_mesh_becomes_a_sphere_of_radius_twenty)
{
    open_graphics();
    game_object* found = engine->create_game_mesh("puck.b3d", 1, 1, 1, -1);
    game_object* missing = engine->create_game_mesh("no_such_mesh.b3d", 1, 1, 1, -1);
    ASSERT_NE(found->_graphics_object, nullptr);
    ASSERT_NE(missing->_graphics_object, nullptr);
    EXPECT_EQ(found->_graphics_object->type, GRAPHICS_OBJECT_TYPE_MESH);
    EXPECT_NE(found->_graphics_object->node, nullptr);
    EXPECT_EQ(missing->_graphics_object->type, GRAPHICS_OBJECT_TYPE_SPHERE);
    // A radius of 20 gives an extent of 40. The tolerance of 0.5 allows for a sphere built from
    // flat faces, whose vertices need not reach the full radius on each axis.
    const irr::core::aabbox3df box = missing->_graphics_object->node->getBoundingBox();
    EXPECT_NEAR(box.getExtent().X, 40.0f, 0.5f);
    EXPECT_NEAR(box.getExtent().Y, 40.0f, 0.5f);
}

// One set_position() call must reach both the ODE geom and the scene node, otherwise the picture
// and the collisions would drift apart.
TEST_F(game_objects, placement_after_creation_moves_every_part)
{
    open_graphics();
    game_object* cube = engine->create_game_cube(4, 4, 4, 5);
    cube->set_position(10, 20, 30);
    const dReal* p = dGeomGetPosition(cube->_physics_object->geom);
    EXPECT_DOUBLE_EQ(p[1], 20.0);
    EXPECT_FLOAT_EQ(cube->_graphics_object->node->getPosition().Z, 30.0f);
    cube->set_color(255, 0, 0, 128);
    // The colour is expected in the mesh vertices, alpha included, so 128 must arrive unchanged.
    const irr::scene::IMeshBuffer* b = cube->_graphics_object->mesh->getMeshBuffer(0);
    const irr::video::SColor col = static_cast<const irr::video::S3DVertex*>(b->getVertices())[0].Color;
    EXPECT_EQ(col.getRed(), 255u);
    EXPECT_EQ(col.getGreen(), 0u);
    EXPECT_EQ(col.getAlpha(), 128u);
}

TEST_F(game_objects, lights_apply_known_types_and_store_the_rest)
{
    open_graphics();
    game_object* lamp = engine->create_game_light(0, 500);
    ASSERT_NE(lamp->light, nullptr);
    EXPECT_EQ(lamp->_graphics_object, nullptr);
    EXPECT_EQ(lamp->_physics_object, nullptr);
    EXPECT_EQ(lamp->light->getLightType(), irr::video::ELT_POINT);
    EXPECT_FLOAT_EQ(lamp->light->getLightData().Attenuation.X, 2.0f);
    struct case_t { uint8_t type; irr::video::E_LIGHT_TYPE applied; };
    // The cases share one lamp, so their order counts. Type 200 is unknown and leaves the light as
    // the row before set it, directional; the final 0 shows that a known type still switches it
    // back to point.
    const case_t cases[] = {
        {1, irr::video::ELT_SPOT}, {3, irr::video::ELT_SPOT}, {2, irr::video::ELT_DIRECTIONAL},
        {200, irr::video::ELT_DIRECTIONAL}, {0, irr::video::ELT_POINT},
    };
    for (const case_t& c : cases) {
        lamp->light_set_type(c.type);
        EXPECT_EQ(lamp->light_type, c.type);
        // The cast makes a failure print a number, because a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(lamp->light->getLightType(), c.applied) << int(c.type);
    }
    lamp->set_color(255, 0, 0, 128);
    const irr::video::SColorf diffuse = lamp->light->getLightData().DiffuseColor;
    EXPECT_FLOAT_EQ(diffuse.r, 255.0f);
    EXPECT_FLOAT_EQ(diffuse.a, 128.0f);
    lamp->set_position(5, 60, -7);
    EXPECT_FLOAT_EQ(lamp->light->getPosition().Y, 60.0f);
    lamp->light_cast_shadows(true);
    EXPECT_TRUE(lamp->light->getCastShadow());
    lamp->unload();
    EXPECT_TRUE(engine->game_objects.empty());
}

TEST_F(game_objects, an_unknown_type_prints_and_stays_without_parts)
{
    // Built by hand to give it a type the tested create calls do not use. The game pointer is set
    // before initialize() runs.
    game_object* odd = new game_object();
    odd->game = &app;
    odd->id = ++engine->next_game_object_id;
    odd->type = 9;
    const std::string out = console([&] { odd->initialize(); });
    EXPECT_EQ(out, "UNKNOWN TYPE\n");
    EXPECT_FALSE(odd->initialized);
    EXPECT_EQ(odd->_physics_object, nullptr);
    // Until here just the local pointer refers to the object; adding it to the list makes it known
    // to the engine like the others.
    engine->game_objects.push_back(odd);
}

// A trigger has a geom but no body, so it stays where it was placed. Its collision_group_id
// carries the game object's id, which ties a contact with the geom back to the trigger that owns
// it.
TEST_F(game_objects, triggers_are_static_volumes_in_their_own_space)
{
    game_object* box = engine->create_game_cube_trigger(1, 2, 3, 10, 10, 10);
    game_object* ball = engine->create_game_sphere_trigger(0, 0, 0, 5);
    game_object* can = engine->create_game_cylinder_trigger(0, 0, 0, 5, 9);
    for (game_object* t : {box, ball, can}) {
        ASSERT_NE(t->_physics_object, nullptr);
        EXPECT_EQ(t->_physics_object->body, nullptr);
        EXPECT_EQ(t->_physics_object->collision_group, COLLISION_GROUP_TRIGGER);
        EXPECT_EQ(t->_physics_object->collision_group_id, t->id);
        EXPECT_EQ(dGeomGetSpace(t->_physics_object->geom), physics->space_triggers);
    }
    // The first three arguments are the centre and the next three the sizes, so z is 3 and not 10.
    EXPECT_DOUBLE_EQ(dGeomGetPosition(box->_physics_object->geom)[2], 3.0);
}

namespace {

class triggers : public objects_fixture {
protected:
    // Puts a cube of side 4 at the centre of a volume of side 10, so it spans 48 to 52 in height
    // inside 45 to 55 and must touch. The process() call fills the contact records that perform()
    // reads. The trigger comes back through the reference, with no callback set yet.
    active_object* object_in_trigger(game_object*& trigger)
    {
        trigger = engine->create_game_cube_trigger(0, 50, 0, 10, 10, 10);
        active_object* o = engine->create_active_cube(0, 50, 0, 4, 4, 4, 1);
        physics->process();
        return o;
    }
};

}  // namespace

TEST_F(triggers, callback_runs_once_per_contact_record)
{
    open_scripting("test_triggers");
    game_object* trigger = nullptr;
    active_object* o = object_in_trigger(trigger);
    // Set after the contact step, which shows that the name is looked up when perform() handles
    // the record, not when the contact is made.
    trigger->set_active_object_trigger_callback("object_touched");
    const int records = records_with(o->_physics_object->collisions_first, COLLISION_GROUP_TRIGGER);
    // With no records the comparison below would be 0 against 0 and prove nothing.
    ASSERT_GT(records, 0);
    const std::string out = console([&] { o->perform(); });
    EXPECT_EQ(count_of(out, "[object touched 1]\n"), records);
    // The volume also quiets board sounds like a wall.
    EXPECT_EQ(o->sound_quiet_steps, 4);
    EXPECT_TRUE(engine->game_actions.empty());
}

TEST_F(triggers, no_callback_without_the_flag_or_on_a_client)
{
    open_scripting("test_triggers");
    game_object* trigger = nullptr;
    active_object* o = object_in_trigger(trigger);
    // Another kind of toucher's callback does not fire for active objects.
    trigger->set_player_trigger_callback("object_touched");
    // Matches just the start of the line, so a call for an object with any id would be counted.
    EXPECT_EQ(count_of(console([&] { o->perform(); }), "[object touched"), 0);

    trigger->set_active_object_trigger_callback("object_touched");
    // Steps again so that the client case has contacts of its own. The check after it makes sure
    // that silence comes from the role and not from an empty list.
    physics->process();
    ASSERT_GT(records_with(o->_physics_object->collisions_first, COLLISION_GROUP_TRIGGER), 0);
    app.network_type = match_role::client;
    EXPECT_EQ(count_of(console([&] { o->perform(); }), "[object touched"), 0);
    app.network_type = match_role::server;
}

// An object without mass is static, like the trigger itself; its contact
// with the volume still calls the callback.
TEST_F(triggers, an_object_without_mass_inside_a_trigger_calls_its_callback)
{
    open_scripting("test_triggers");
    game_object* trigger = engine->create_game_cube_trigger(0, 50, 0, 10, 10, 10);
    trigger->set_active_object_trigger_callback("object_touched");
    active_object* o = engine->create_active_cube(0, 50, 0, 4, 4, 4, 0);
    // Confirms that a mass of 0 gave no body; otherwise this would repeat the moving case.
    ASSERT_EQ(o->_physics_object->body, nullptr);
    physics->process();
    const int records = records_with(o->_physics_object->collisions_first, COLLISION_GROUP_TRIGGER);
    ASSERT_GT(records, 0);
    EXPECT_EQ(count_of(console([&] { o->perform(); }), "[object touched 1]\n"), records);
}

// Setting an unknown name prints nothing that this test looks at. The message is expected from
// perform(), once for each contact record and not once for each name, and it spells out the
// signature the script has to provide.
TEST_F(triggers, a_missing_callback_reports_on_every_contact)
{
    open_scripting("test_triggers");
    game_object* trigger = nullptr;
    active_object* o = object_in_trigger(trigger);
    trigger->set_active_object_trigger_callback("nowhere");
    const int records = records_with(o->_physics_object->collisions_first, COLLISION_GROUP_TRIGGER);
    const std::string out = console([&] { o->perform(); });
    EXPECT_EQ(count_of(out, "The script must have the function 'void nowhere(active_object &this_active_object)'"),
              records);
}
