#pragma once
// What the simulation asks of the window and the speakers. Physics, match
// objects, skaters and the match rules never call the graphics or sound layer
// themselves: they call these, which the graphics layer and the sound layer
// fill in when they start and empty when they stop. On a server (no window,
// no sound) every entry stays empty and the call is skipped, so the
// simulation needs neither layer to compile or to run.
//
// A graphics_object or sound_source is an opaque handle on this side.

class game_instance;
class graphics_object;
class player;
class sound_source;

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

    // A skater's look: stick, meshes and eyes once its bodies exist; the
    // team's colours; and everything released before the bodies go.
    void (*build_skater_look)(player* skater) = nullptr;
    void (*paint_skater_look)(player* skater) = nullptr;
    void (*release_skater_look)(player* skater) = nullptr;

    // Sounds: loaded by relative name (mod folder first), played at a point
    // in the world, and the listener moved once per simulation step.
    sound_source* (*load_sound)(game_instance* game, const char* file) = nullptr;
    void (*unload_sound)(game_instance* game, sound_source* source) = nullptr;
    void (*play_sound_at)(game_instance* game, sound_source* source, float x, float y, float z,
                          float min_distance) = nullptr;
    void (*sound_step)(game_instance* game) = nullptr;
};
