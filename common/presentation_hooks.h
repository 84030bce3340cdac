#pragma once
// What the simulation asks of the window and the speakers. Physics, match
// objects, skaters and the match rules never call the graphics or sound layer
// themselves: they call these, which the graphics layer and the sound layer
// fill in when they start and empty when they stop. On a server (no window,
// no sound) every entry stays empty and the call is skipped, so the
// simulation needs neither layer to compile or to run.
//
// A graphics_object or sound_source is an opaque handle on this side.

#include <cstdint>

class active_object;
class engine_instance;
class game_instance;
class game_object;
class graphics_object;
class match_view;
class player;
class sound_source;

// Visual switches and material kinds by the numbers scripts use (the 3D
// engine's own values).
constexpr int VISUAL_FLAG_LIGHTING = 8;

// What the match tells its window part (tell_match_view).
constexpr int MATCH_VIEW_INITIALIZE = 0;        // the match starts: chat line, map
constexpr int MATCH_VIEW_DEINITIALIZE = 1;      // the match ends: windows away
constexpr int MATCH_VIEW_BEGIN_LOCAL_PLAY = 2;  // spectator camera, selection window
constexpr int MATCH_VIEW_GAME_MENU = 3;         // rebuild the "Game" menu
constexpr int MATCH_VIEW_SELECTION = 4;         // rebuild the team/position window
constexpr int MATCH_VIEW_OWN_SKATER_ENTERED = 5;
constexpr int MATCH_VIEW_OWN_SKATER_LEFT = 6;
constexpr int MATCH_VIEW_STEP = 7;  // one simulation step's local input and camera
// A further step of the same main-loop pass: the input taken for the first
// step stays in force, only the camera moves on.
constexpr int MATCH_VIEW_REPEAT_STEP = 8;
// The mod could not be loaded (engine_instance::mod_problem): a message
// with the way back to the main menu.
constexpr int MATCH_VIEW_MOD_PROBLEM = 9;

// What changed on a game object, for update_game_object_look.
constexpr int GAME_OBJECT_LOOK_POSITION = 0;
constexpr int GAME_OBJECT_LOOK_ROTATION = 1;
constexpr int GAME_OBJECT_LOOK_SCALE = 2;
constexpr int GAME_OBJECT_LOOK_SHININESS = 3;
constexpr int GAME_OBJECT_LOOK_COLOR = 4;
constexpr int GAME_OBJECT_LOOK_TEXTURE = 5;  // the argument is the material index (-1: all)
constexpr int GAME_OBJECT_LOOK_FLIP = 6;
constexpr int GAME_OBJECT_LOOK_SHADOWS = 7;
constexpr int GAME_OBJECT_LOOK_FULLBRIGHT = 8;
constexpr int GAME_OBJECT_LOOK_MATERIAL_TYPE = 9;
constexpr int GAME_OBJECT_LOOK_LIGHT_RADIUS = 10;
constexpr int GAME_OBJECT_LOOK_LIGHT_TYPE = 11;
constexpr int GAME_OBJECT_LOOK_LIGHT_SHADOWS = 12;

struct presentation_hooks {
    // Plain visuals of bodies: made at (x, y, z), then moved, turned
    // (degrees), tinted (0..255) and released by the physics layer.
    graphics_object* (*make_box_visual)(game_instance* game, float width, float height, float depth, float x,
                                        float y, float z) = nullptr;
    graphics_object* (*make_sphere_visual)(game_instance* game, float radius, float x, float y, float z) = nullptr;
    graphics_object* (*make_cylinder_visual)(game_instance* game, float radius, float length, float x, float y,
                                             float z) = nullptr;
    // Whether visuals made from now on cast a shadow (the graphics layer's
    // switch, which scripts may set too).
    void (*set_visual_shadows)(game_instance* game, bool on) = nullptr;
    void (*place_visual)(graphics_object* visual, float x, float y, float z) = nullptr;
    void (*turn_visual)(graphics_object* visual, float x, float y, float z) = nullptr;
    void (*tint_visual)(graphics_object* visual, int r, int g, int b, int a) = nullptr;
    void (*release_visual)(graphics_object* visual) = nullptr;
    // Every visual the mod's match made (when the mod is unloaded).
    void (*release_all_visuals)(game_instance* game) = nullptr;
    // A material switch (VISUAL_FLAG_*) or a material kind, as scripts give them.
    void (*set_visual_flag)(graphics_object* visual, int flag, bool on) = nullptr;
    void (*set_visual_material)(graphics_object* visual, int material_type) = nullptr;

    // What a client's smoothing of received poses needs: where a visual is
    // and how it is turned (degrees; false when it has no scene node), the
    // frame rate the window aims for (frames per second), and rotinterpol.
    bool (*read_visual_pose)(const graphics_object* visual, float position[3], float rotation[3]) = nullptr;
    int32_t (*frame_rate)(game_instance* game) = nullptr;
    void (*blend_rotation)(const float a[3], const float b[3], float s, float out[3]) = nullptr;

    // A skater's look: stick, meshes and eyes once its bodies exist; the
    // team's colours; and everything released before the bodies go.
    void (*build_skater_look)(player* skater) = nullptr;
    void (*paint_skater_look)(player* skater) = nullptr;
    void (*release_skater_look)(player* skater) = nullptr;

    // An active object's look (puck mesh and outline, textures, the shadow
    // under it), made once its bodies exist and released before them.
    void (*build_active_object_look)(active_object* object) = nullptr;
    void (*release_active_object_look)(active_object* object) = nullptr;

    // A game object's visual or light, made before its body; then one
    // GAME_OBJECT_LOOK_* aspect at a time from the object's stored fields.
    void (*build_game_object_look)(game_object* object) = nullptr;
    void (*update_game_object_look)(game_object* object, int aspect, int argument) = nullptr;
    void (*release_game_object_look)(game_object* object) = nullptr;
    // The match's fixed scenery is built (the mod loaded, the game started):
    // the visuals of bodiless game objects may be drawn in few calls.
    void (*batch_scenery)(game_instance* game) = nullptr;

    // The window part of a match (match_view): made for a match on a role
    // with a window, told what to show, asked for frames (false: the user
    // closed the window) and how long until the next one is due (ms; the
    // largest int32 when none will be).
    match_view* (*open_match_view)(engine_instance* engine) = nullptr;
    void (*close_match_view)(match_view* view) = nullptr;
    void (*tell_match_view)(match_view* view, int news) = nullptr;
    bool (*draw_match_view)(match_view* view) = nullptr;
    int32_t (*match_view_frame_due)(const match_view* view) = nullptr;

    // Sounds: loaded by relative name (mod folder first), played at a point
    // in the world, and the listener moved once per simulation step.
    sound_source* (*load_sound)(game_instance* game, const char* file) = nullptr;
    void (*unload_sound)(game_instance* game, sound_source* source) = nullptr;
    void (*play_sound_at)(game_instance* game, sound_source* source, float x, float y, float z,
                          float min_distance) = nullptr;
    void (*sound_step)(game_instance* game) = nullptr;
};
