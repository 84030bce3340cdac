// The enumerations offered to scripts. Values are written out: they are the
// engine's and libraries' own numbers, not positions.

#include "common/constants.h"
#include "scripting/script_interface.h"

using namespace AngelScript;

namespace {

// One row of an enumeration table: the name a script writes and the number it stands for. Rows can
// be reordered without changing that number.
struct enum_value_t {
    const char* name;
    int value;
};

// Registers the type and then its values, in that order because RegisterEnumValue looks the type
// up by name. The count comes separately since the array decays to a pointer in the call.
int register_enum(asIScriptEngine* engine, const char* type, const enum_value_t* values, std::size_t count)
{
    int failures = registration_failed(engine->RegisterEnum(type));
    // A rejected value, for example a name repeated within the same enumeration, adds to the
    // count, and the later ones are still tried.
    for (std::size_t i = 0; i < count; ++i)
        failures += registration_failed(engine->RegisterEnumValue(type, values[i].name, values[i].value));
    return failures;
}

}  // namespace

// The enumerations don't refer to each other, so the order of their registration is free. The
// result is the sum of failures over all five.
int register_enums(asIScriptEngine* engine)
{
    // The engine's constants supply these values, so a renumbering there reaches scripts at the
    // next build, while the string is what mods spell and has to stay stable.
    static const enum_value_t game_states[] = {
        {"GAME_STATE_NONE", GAME_STATE_NONE},
        {"GAME_STATE_PAUSE", GAME_STATE_PAUSE},
        {"GAME_STATE_ROUND_OVER", GAME_STATE_ROUND_OVER},
        {"GAME_STATE_TEAM_POINT", GAME_STATE_TEAM_POINT},
        {"GAME_STATE_GAME_OVER", GAME_STATE_GAME_OVER},
        {"GAME_STATE_COMPLETE_PAUSE", GAME_STATE_COMPLETE_PAUSE},
        {"GAME_STATE_FACEOFF", GAME_STATE_FACEOFF},
    };
    // The net and goal groups stay internal to the engine.
    static const enum_value_t collision_groups[] = {
        {"COLLISION_GROUP_ACTIVE_OBJECT", COLLISION_GROUP_ACTIVE_OBJECT},
        {"COLLISION_GROUP_CUSTOM_GROUND", COLLISION_GROUP_CUSTOM_GROUND},
        {"COLLISION_GROUP_ENVIRONMENT", COLLISION_GROUP_ENVIRONMENT},
        {"COLLISION_GROUP_GROUND", COLLISION_GROUP_GROUND},
        {"COLLISION_GROUP_NONE", COLLISION_GROUP_NONE},
        {"COLLISION_GROUP_PLAYER", COLLISION_GROUP_PLAYER},
        {"COLLISION_GROUP_PLAYER_TOOL", COLLISION_GROUP_PLAYER_TOOL},
        {"COLLISION_GROUP_BOUNDARY", COLLISION_GROUP_BOUNDARY},
        {"COLLISION_GROUP_TRIGGER", COLLISION_GROUP_TRIGGER},
    };
    // The physics library's contact mode flags (dContactMu2 and
    // dContactAxisDep share 1 there too). The enumeration keeps its
    // historical spelling: mods name it.
    static const enum_value_t contact_types[] = {
        {"dContactApprox0", 0},       {"dContactApprox1", 0x7000},  {"dContactApprox1_1", 0x1000},
        {"dContactApprox1_2", 0x2000}, {"dContactApprox1_N", 0x4000}, {"dContactAxisDep", 1},
        {"dContactBounce", 4},        {"dContactFDir1", 2},         {"dContactMotion1", 0x20},
        {"dContactMotion2", 0x40},    {"dContactMotionN", 0x80},    {"dContactMu2", 1},
        {"dContactRolling", 0x400},   {"dContactSlip1", 0x100},     {"dContactSlip2", 0x200},
        {"dContactSoftCFM", 0x10},    {"dContactSoftERP", 8},
    };
    // The 3D engine's material flags and types.
    static const enum_value_t material_flags[] = {
        {"EMF_LIGHTING", 8},
        {"EMF_BACK_FACE_CULLING", 64},
    };
    // These numbers are literals, so they have to match the 3D engine the program is built with.
    // The set_material_type methods take an int and AngelScript converts the enumeration to it:
    // EMT_TRANSPARENT_ADD_COLOR arrives as 12.
    static const enum_value_t material_types[] = {
        {"EMT_SOLID", 0},
        {"EMT_SOLID_2_LAYER", 1},
        {"EMT_LIGHTMAP", 2},
        {"EMT_LIGHTMAP_ADD", 3},
        {"EMT_LIGHTMAP_M2", 4},
        {"EMT_LIGHTMAP_M4", 5},
        {"EMT_LIGHTMAP_LIGHTING", 6},
        {"EMT_LIGHTMAP_LIGHTING_M2", 7},
        {"EMT_LIGHTMAP_LIGHTING_M4", 8},
        {"EMT_DETAIL_MAP", 9},
        {"EMT_SPHERE_MAP", 10},
        {"EMT_REFLECTION_2_LAYER", 11},
        {"EMT_TRANSPARENT_ADD_COLOR", 12},
        {"EMT_TRANSPARENT_ALPHA_CHANNEL", 13},
        {"EMT_TRANSPARENT_ALPHA_CHANNEL_REF", 14},
        {"EMT_TRANSPARENT_VERTEX_ALPHA", 15},
        {"EMT_TRANSPARENT_REFLECTION_2_LAYER", 16},
        {"EMT_NORMAL_MAP_SOLID", 17},
        {"EMT_NORMAL_MAP_TRANSPARENT_ADD_COLOR", 18},
        {"EMT_NORMAL_MAP_TRANSPARENT_VERTEX_ALPHA", 19},
        {"EMT_PARALLAX_MAP_SOLID", 20},
        {"EMT_PARALLAX_MAP_TRANSPARENT_ADD_COLOR", 21},
        {"EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA", 22},
        {"EMT_ONETEXTURE_BLEND", 23},
    };
    int failures = 0;
    // std::size takes the length from the array itself, so a new row needs no second edit.
    failures += register_enum(engine, "GameState", game_states, std::size(game_states));
    failures += register_enum(engine, "CollisionGroup", collision_groups, std::size(collision_groups));
    // Contact values are bits that combine with a bitwise or: dContactBounce with dContactSoftCFM
    // gives 4 + 0x10 = 0x14, and dContactApprox1 is the union 0x1000 + 0x2000 + 0x4000 = 0x7000.
    // dContactApprox0 is 0 and adds nothing.
    failures += register_enum(engine, "ConactType", contact_types, std::size(contact_types));
    failures += register_enum(engine, "MaterialFlags", material_flags, std::size(material_flags));
    failures += register_enum(engine, "MaterialType", material_types, std::size(material_types));
    return failures;
}
