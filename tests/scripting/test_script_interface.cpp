// The script interface as mods see it: a mod that uses every declaration,
// the enumerations, the text and colour properties, and null references.

#include <functional>
#include <map>
#include <sstream>

#include "objects/active_object.h"
#include "objects/environment_object.h"
#include "objects/game_object.h"
#include "objects/net.h"
#include "physics/physics_material.h"
#include "presentation/graphics_instance.h"
#include "physics/physics_object.h"
#include "roster/client.h"
#include "roster/color.h"
#include "roster/position.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "script_fixture.h"
#include "skater/player.h"

// The mod reports what it reads back on the console, and the test then compares the engine's own
// objects. This catches a property that looks right to the script but never reached the engine.
TEST_F(script_match, full_interface_mod_runs_on_the_server)
{
    const std::string out = load("test_full_interface");
    EXPECT_EQ(out.find(" : ERR  : "), std::string::npos) << out;
    EXPECT_EQ(out.find(" : WARN : "), std::string::npos) << out;
    EXPECT_EQ(out.find("An exception"), std::string::npos) << out;

    const char* const lines[] = {
        "build 100023 role 0\n",
        "color 1 44 10 255 255\n",
        "color set 1 2 250 255\n",
        "team 1 Home Team HT\n",
        "position 1 Centre! CE\n",
        "statistic 1 Goals scored G\n",
        "state faceoff\n",
        "map 201 101\n",
        "physics ",
        "active 1 2 3 4\n",
        "game objects without bodies\n",
        "containers 1 2 3 4\n",
        "Trying to join Home Team / Centre!\n",
        "initialized\n",
    };
    // Each line is searched for on its own, so their order is not checked. "physics " is a bare
    // prefix, and what the script prints after it is left open.
    for (const char* line : lines) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;

    // What the script set is what the engine holds.
    ASSERT_EQ(engine->teams.size(), 1u);
    // The sizes are asserted before indexing, here and below, so a mod that stops early fails the
    // test and does not read past the end.
    team* home = engine->teams[0];
    EXPECT_EQ(home->name, L"Home Team");
    EXPECT_EQ(home->abbreviation, L"HT");
    EXPECT_EQ(home->spawn_z, 10.0f);
    // A pointer comparison: the team must refer to the very colour the engine holds, not to an
    // equal copy.
    EXPECT_EQ(home->color_net, engine->colors[0]);
    EXPECT_EQ(engine->positions[0]->spawn_distance, 5.0f);
    EXPECT_EQ(engine->statistics[0]->name, L"Goals scored");
    EXPECT_TRUE(engine->fullbright_players && engine->fullbright_nets && engine->shadows_tool &&
                engine->textured_active_object_shadows);
    EXPECT_EQ(engine->intermission_time, 9);
    ASSERT_EQ(engine->nets.size(), 1u);
    EXPECT_EQ(engine->nets[0]->team, home);
    ASSERT_EQ(engine->environment_objects.size(), 4u);
    EXPECT_EQ(engine->environment_objects[0]->color[0], 200);
    EXPECT_FALSE(engine->environment_objects[1]->visible);
    EXPECT_FALSE(engine->environment_objects[3]->physical);
    ASSERT_EQ(engine->game_objects.size(), 9u);
    // The indices follow the order in which the mod creates its objects. Inserting one there
    // shifts 1, 5 and 8 here as well as the expected count.
    const game_object* box = engine->game_objects[1];
    EXPECT_EQ(box->position_y, 2.0f);
    EXPECT_EQ(box->color_b, 30.0f);
    EXPECT_EQ(box->texture, "wood.png");
    EXPECT_TRUE(box->flipped && box->fullbright);
    const game_object* zone = engine->game_objects[5];
    EXPECT_EQ(zone->player_trigger_callback, "on_player");
    EXPECT_TRUE(zone->has_tool_trigger && zone->has_player_trigger && zone->has_active_object_trigger);
    EXPECT_EQ(engine->game_objects[8]->light_type, 1);
    EXPECT_TRUE(engine->bots.empty());
    // Bots' clients were removed with their bots.
    EXPECT_TRUE(engine->clients.empty());

    // The custom physics object kept the mod's material and group. It is the
    // first boundary-group object: the containers' boundary walls come later.
    physics_object* block = nullptr;
    // Group 8 is COLLISION_GROUP_BOUNDARY, as the enumerator table in the next test shows. The
    // search has to stop at the first match, or a later wall would replace the block.
    for (physics_object* o : app.physics->objects)
        if (o->collision_group == 8) {
            block = o;
            break;
        }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->collision_group_id, block->id);
    ASSERT_NE(block->material, nullptr);
    EXPECT_FLOAT_EQ(block->material->mu, 0.5f);
    // The bits are dContactBounce, dContactSoftCFM and dContactSoftERP: 4 + 16 + 8 = 28. An exact
    // comparison also fails if any further flag is set.
    EXPECT_EQ(block->material->mode, 4 | 0x10 | 8);
    EXPECT_EQ(dGeomGetSpace(block->geom), app.physics->space_generic_objects);
}

// The mod prints each enumerator as name=value, so the numbers are those a compiled script sees
// and not those of the C++ headers.
TEST_F(script_match, every_enumerator_has_its_value)
{
    load("test_full_interface");
    const std::string out = run("void print_enums()");
    std::map<std::string, int> printed;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t eq = line.find('=');
        // "dContactFDir1=2" splits at position 13 into the name and 2. Lines with '=' at position
        // 0 are the rules around the heading; without the eq > 0 test their remainder would go to
        // std::stoi, which throws when it finds no number.
        if (eq != std::string::npos && eq > 0) printed[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
    }
    // Scripts print decimal, so 0x7000 is compared with 28672. It is the sum of 0x1000, 0x2000 and
    // 0x4000. dContactAxisDep and dContactMu2 share the value 1 and are both listed, since the map
    // is keyed by name.
    const std::map<std::string, int> expected = {
        {"GAME_STATE_NONE", 0}, {"GAME_STATE_PAUSE", 1}, {"GAME_STATE_ROUND_OVER", 2}, {"GAME_STATE_TEAM_POINT", 3},
        {"GAME_STATE_GAME_OVER", 4}, {"GAME_STATE_COMPLETE_PAUSE", 5}, {"GAME_STATE_FACEOFF", 6},
        {"COLLISION_GROUP_ACTIVE_OBJECT", 5}, {"COLLISION_GROUP_CUSTOM_GROUND", 9},
        {"COLLISION_GROUP_ENVIRONMENT", 2}, {"COLLISION_GROUP_GROUND", 1}, {"COLLISION_GROUP_NONE", 0},
        {"COLLISION_GROUP_PLAYER", 3}, {"COLLISION_GROUP_PLAYER_TOOL", 4}, {"COLLISION_GROUP_BOUNDARY", 8},
        {"COLLISION_GROUP_TRIGGER", 10},
        {"dContactApprox0", 0}, {"dContactApprox1", 0x7000}, {"dContactApprox1_1", 0x1000},
        {"dContactApprox1_2", 0x2000}, {"dContactApprox1_N", 0x4000}, {"dContactAxisDep", 1}, {"dContactBounce", 4},
        {"dContactFDir1", 2}, {"dContactMotion1", 0x20}, {"dContactMotion2", 0x40}, {"dContactMotionN", 0x80},
        {"dContactMu2", 1}, {"dContactRolling", 0x400}, {"dContactSlip1", 0x100}, {"dContactSlip2", 0x200},
        {"dContactSoftCFM", 0x10}, {"dContactSoftERP", 8},
        {"EMF_LIGHTING", 8}, {"EMF_BACK_FACE_CULLING", 64},
        {"EMT_SOLID", 0}, {"EMT_SOLID_2_LAYER", 1}, {"EMT_LIGHTMAP", 2}, {"EMT_LIGHTMAP_ADD", 3},
        {"EMT_LIGHTMAP_M2", 4}, {"EMT_LIGHTMAP_M4", 5}, {"EMT_LIGHTMAP_LIGHTING", 6},
        {"EMT_LIGHTMAP_LIGHTING_M2", 7}, {"EMT_LIGHTMAP_LIGHTING_M4", 8}, {"EMT_DETAIL_MAP", 9},
        {"EMT_SPHERE_MAP", 10}, {"EMT_REFLECTION_2_LAYER", 11}, {"EMT_TRANSPARENT_ADD_COLOR", 12},
        {"EMT_TRANSPARENT_ALPHA_CHANNEL", 13}, {"EMT_TRANSPARENT_ALPHA_CHANNEL_REF", 14},
        {"EMT_TRANSPARENT_VERTEX_ALPHA", 15}, {"EMT_TRANSPARENT_REFLECTION_2_LAYER", 16},
        {"EMT_NORMAL_MAP_SOLID", 17}, {"EMT_NORMAL_MAP_TRANSPARENT_ADD_COLOR", 18},
        {"EMT_NORMAL_MAP_TRANSPARENT_VERTEX_ALPHA", 19}, {"EMT_PARALLAX_MAP_SOLID", 20},
        {"EMT_PARALLAX_MAP_TRANSPARENT_ADD_COLOR", 21}, {"EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA", 22},
        {"EMT_ONETEXTURE_BLEND", 23},
    };
    // Comparing whole maps fails on a missing name, a wrong value and also on an enumerator the
    // mod prints but the table lacks.
    EXPECT_EQ(printed, expected) << out;
}

// A skater record with its client, as the skater work will hand to scripts.
class script_skater : public script_match {
protected:
    // Both stay null until SetUp has run, and each test gets a new fixture, so an elimination in
    // one test does not reach the next.
    player* skater = nullptr;
    client* owner = nullptr;

    void SetUp() override
    {
        // The base opens the engine that the lines below use. The mod is loaded before the client
        // is created, because it removes clients of its own while it runs and starting play clears
        // objects.
        script_match::SetUp();
        load("test_full_interface");
        owner = engine->create_client();
        owner->name = "Ada";
        skater = new player();
        skater->game = &app;
        skater->id = 7;
        // The link is made in one direction. owner->player stays for each test to set, which lets
        // the null cases leave it out.
        skater->_client = owner;
        // Entered by hand, as no engine call created this skater. The elimination test relies on
        // it being listed here, to see it removed.
        engine->players.push_back(skater);
    }

    // Runs the script's use_player on the skater and returns the console text. When nothing is
    // null the script also eliminates the client, so a test has to read the ids it needs
    // beforehand.
    std::string use_player()
    {
        testing::internal::CaptureStdout();
        app.scripting->run_void_function_player("void use_player(player &this_player)", *skater);
        return testing::internal::GetCapturedStdout();
    }
};

// Follows the references from player to client and on to team, position and back to the skater,
// then checks that what the script wrote arrived in the native objects.
TEST_F(script_skater, client_properties_reach_the_referenced_objects)
{
    owner->team = engine->create_team();
    owner->position = engine->create_position();
    owner->player = skater;
    // Kept now because eliminate() clears owner->team and owner->position, and the expected text
    // is built after the script has run.
    const int team_id = owner->team->id;
    const int position_id = owner->position->id;
    const std::string out = use_player();
    EXPECT_NE(out.find("Script Function (player): void use_player(player &this_player)"), std::string::npos);
    EXPECT_NE(out.find("player 7 client Ada\nteam " + std::to_string(team_id) + "\nposition " +
                       std::to_string(position_id) + "\nskater 7\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("An exception"), std::string::npos) << out;
    // The console shows "Ada" and the client ends as "Ada!": the script's assignment changed the
    // engine's client and not a copy.
    EXPECT_EQ(owner->name, "Ada!");
    // eliminate() took the client out of play and off its team; uneliminate()
    // lifted the mark again.
    EXPECT_EQ(owner->player, nullptr);
    EXPECT_TRUE(engine->players.empty());
    EXPECT_EQ(owner->team, nullptr);
    EXPECT_EQ(owner->position, nullptr);
    EXPECT_FALSE(owner->eliminated);
}

// Here the script is handed just the player, so the mark on the client shows that the call was
// passed on through the skater's client reference.
TEST_F(script_skater, eliminating_through_the_skater_reaches_the_client)
{
    testing::internal::CaptureStdout();
    app.scripting->run_void_function_player("void eliminate_player(player &this_player)", *skater);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("An exception"), std::string::npos) << out;
    EXPECT_TRUE(owner->eliminated);
}

TEST_F(script_skater, null_pointer_fields_raise_the_script_exception)
{
    const std::string null_access = "An exception 'Null pointer access' occurred. Please correct the code and try again.\n";
    // `arrange` fills in the links that should exist, and `last_line` is text the script must have
    // printed before it met the null one. A null last_line means that no such text is expected.
    struct case_t {
        const char* what;
        std::function<void()> arrange;
        const char* last_line;
    };
    // Each of the first three cases goes one link further. With a team but no position, for
    // example, the script prints its "team " line and then stops at the position. The ids are left
    // out because new teams and positions are created along the way.
    const case_t cases[] = {
        {"client without team", [] {}, "player 7 client Ada\n"},
        {"client without position", [this] { owner->team = engine->create_team(); }, "team "},
        {"client without skater",
         [this] {
             owner->team = engine->create_team();
             owner->position = engine->create_position();
         },
         "position "},
        {"skater without client", [this] { skater->_client = nullptr; }, nullptr},
    };
    for (const case_t& c : cases) {
        // Undoes the previous case before arranging the next. Without this the team from the
        // second case would remain, and the links would depend on the order of the table.
        owner->team = nullptr;
        owner->position = nullptr;
        owner->player = nullptr;
        skater->_client = owner;
        c.arrange();
        const std::string out = use_player();
        EXPECT_NE(out.find(null_access), std::string::npos) << c.what << "\n" << out;
        // Building a std::string from a null pointer is undefined, so the case without expected
        // text skips this check.
        if (c.last_line) {
            EXPECT_NE(out.find(std::string(c.last_line)), std::string::npos) << c.what << "\n" << out;
        }
        // This line needs the client's skater, the last link, so in all four cases the script must
        // stop before it. It then does not reach eliminate() either, and the same skater serves
        // the next case.
        EXPECT_EQ(out.find("skater 7"), std::string::npos) << c.what;
    }
}

// Covers two sources of null: a method of an existing object that returns nothing, and a global
// whose pointer is null. Both have to end as a script exception and not as a crash in native code.
TEST_F(script_match, null_native_results_raise_the_script_exception)
{
    load("test_full_interface");
    // Without a window the graphics layer creates nothing: the script stops
    // at the first creation rather than holding a null reference.
    graphics_instance idle_graphics;
    // Points the game at a local object, so it must be set back to null before the test ends. The
    // second half also depends on that reset.
    app.graphics = &idle_graphics;
    const std::string out = run("void use_graphics()");
    app.graphics = nullptr;
    EXPECT_NE(out.find("An exception 'Null pointer access' occurred."), std::string::npos) << out;
    // The script prints this at its end, so its absence shows that it stopped at the failed
    // creation and did not carry on with a null reference.
    EXPECT_EQ(out.find("graphics done"), std::string::npos);

    // No graphics layer at all: the global handle itself is null.
    const std::string without = run("void use_graphics()");
    EXPECT_NE(without.find("An exception 'Null pointer access' occurred."), std::string::npos) << without;
}
