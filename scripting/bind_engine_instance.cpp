/*
 * Opens the engine layer to scripts: creation of objects, bots, nets, colours and teams, bot
 * removal, notices, the map size, and fields for the match's state and the display switches. Two
 * tables drive the work, one of methods bound straight to engine_instance members and one of
 * fields bound by byte offset, and each row becomes one AngelScript registration. A script then
 * calls the native method with the live object as this, or reads and writes the field in place.
 * Failed registrations are summed and returned.
 */
#include "engine/engine_instance.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

// The types named in the declarations, such as active_object, game_object, bot, team, position,
// net and string, must be known to the script engine beforehand, because AngelScript rejects a
// declaration with an unknown type name.
int register_engine_instance(asIScriptEngine* engine)
{
    const char* type = "engine_instance";
    struct method_t {
        const char* declaration;
        asSFuncPtr function;
    };
    // AngelScript takes parameter types and order from the declaration and can't check them
    // against the C++ method, so the two must be changed together. Default values belong to the
    // script side: create_container called with eight arguments reaches the native method with
    // ten, visible and physical both true. asMETHODPR names the parameter list of
    // server_send_notice to select that one signature, where asMETHOD needs a name with a single
    // overload.
    const method_t methods[] = {
        {"active_object &create_active_cube(float input_x,float input_y,float input_z, float width, float height, "
         "float depth, float mass)",
         asMETHOD(engine_instance, create_active_cube)},
        {"active_object &create_active_sphere(float input_x,float input_y,float input_z,float input_radius,float "
         "input_mass)",
         asMETHOD(engine_instance, create_active_sphere)},
        {"active_object &create_active_cylinder(float input_x,float input_y,float input_z, float radius, float "
         "length, float mass)",
         asMETHOD(engine_instance, create_active_cylinder)},
        {"active_object &create_active_puck(float input_x,float input_y,float input_z, float radius, float length, "
         "float mass)",
         asMETHOD(engine_instance, create_active_puck)},
        {"game_object &create_game_mesh(string input_file, float input_width, float input_height, float "
         "input_depth, float input_mass)",
         asMETHOD(engine_instance, create_game_mesh)},
        {"game_object &create_game_cube(float input_width, float input_height, float input_depth, float "
         "input_mass)",
         asMETHOD(engine_instance, create_game_cube)},
        {"game_object &create_game_plane(float input_width, float input_height, float input_mass)",
         asMETHOD(engine_instance, create_game_plane)},
        {"game_object &create_game_sphere(float input_radius, float input_mass)",
         asMETHOD(engine_instance, create_game_sphere)},
        {"game_object &create_game_cylinder(float radius, float length, float input_mass)",
         asMETHOD(engine_instance, create_game_cylinder)},
        {"game_object &create_game_cube_trigger(float in_x, float in_y, float in_z, float input_width, float "
         "input_height, float input_depth)",
         asMETHOD(engine_instance, create_game_cube_trigger)},
        {"game_object &create_game_sphere_trigger(float in_x, float in_y, float in_z, float input_radius)",
         asMETHOD(engine_instance, create_game_sphere_trigger)},
        {"game_object &create_game_cylinder_trigger(float in_x, float in_y, float in_z, float radius, float length)",
         asMETHOD(engine_instance, create_game_cylinder_trigger)},
        {"game_object &create_game_light(uint8 input_type, float input_radius)",
         asMETHOD(engine_instance, create_game_light)},
        {"bot &create_bot(string bot_name, team &input_team, position &input_position)",
         asMETHOD(engine_instance, create_bot)},
        {"void remove_bot(bot &input_bot)", asMETHOD(engine_instance, remove_bot)},
        {"void remove_all_bots()", asMETHOD(engine_instance, remove_all_bots)},
        {"void clear_eliminations()", asMETHOD(engine_instance, clear_eliminations)},
        {"environment_object &create_container(float input_x,float input_y,float input_z, float input_width, float "
         "input_height, float input_depth, float thickness, int child_group, bool visible=true, bool physical=true)",
         asMETHOD(engine_instance, create_container)},
        {"environment_object &create_rounded_container(float input_x,float input_y,float input_z, float width, float "
         "height, float depth, float thickness, float corner_size, float corner_segments, int child_group, bool "
         "visible=true, bool physical=true)",
         asMETHOD(engine_instance, create_rounded_container)},
        {"net &create_net_square(float input_x,float input_y,float input_z, float width, float height, float depth, "
         "float radius, float yaw)",
         asMETHOD(engine_instance, create_net_square)},
        {"void server_send_notice(string input_text)",
         asMETHODPR(engine_instance, server_send_notice, (std::string), void)},
        {"color &create_color(int r, int g, int b, int a)", asMETHOD(engine_instance, create_color)},
        {"team &create_team()", asMETHOD(engine_instance, create_team)},
        {"position &create_position()", asMETHOD(engine_instance, create_position)},
        {"statistic &create_statistic()", asMETHOD(engine_instance, create_statistic)},
        {"void set_map_size(float size_x, float size_y)", asMETHOD(engine_instance, set_map_size)},
        {"void start_play()", asMETHOD(engine_instance, start_play)},
    };
    int failures = 0;
    // A failed row is counted and the loop goes on, so the remaining methods are still registered.
    for (const method_t& m : methods)
        failures += registration_failed(engine->RegisterObjectMethod(type, m.declaration, m.function, asCALL_THISCALL));

    struct property_t {
        const char* declaration;
        int offset;
    };
    // No row is declared const, so a script can assign each of these fields, and the write goes
    // directly to memory without calling engine code. Declaration and field must agree in size:
    // float and int take 32 bits in AngelScript. game_state is a plain int, and the GameState
    // enumeration values convert to it implicitly.
    const property_t properties[] = {
        {"float map_width", asOFFSET(engine_instance, map_width)},
        {"float map_height", asOFFSET(engine_instance, map_height)},
        {"bool fullbright_players", asOFFSET(engine_instance, fullbright_players)},
        {"bool fullbright_nets", asOFFSET(engine_instance, fullbright_nets)},
        {"bool shadows_tool", asOFFSET(engine_instance, shadows_tool)},
        {"bool textured_active_object_shadows", asOFFSET(engine_instance, textured_active_object_shadows)},
        {"int game_state", asOFFSET(engine_instance, game_state)},
        {"int game_round", asOFFSET(engine_instance, game_round)},
        {"int game_round_time", asOFFSET(engine_instance, game_round_time)},
        {"int game_clock", asOFFSET(engine_instance, game_clock)},
        {"int game_pause_time", asOFFSET(engine_instance, game_pause_time)},
        {"int intermission_time", asOFFSET(engine_instance, intermission_time)},
    };
    for (const property_t& p : properties)
        failures += registration_failed(engine->RegisterObjectProperty(type, p.declaration, p.offset));
    return failures;
}
