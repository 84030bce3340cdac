/*
 * Fills the presentation_hooks table with functions that pass plain numbers and pointers on to the
 * graphics layer, the visuals and the match view. install_visual_hooks writes the entries and
 * remove_visual_hooks clears them again. Functions that take a game go through live_graphics
 * first, and without initialized graphics they do nothing or return null or 0. Functions that take
 * a visual or a view work on it directly and, apart from close_view, need a non-null pointer.
 * Visuals come from the make functions, are then placed, turned and tinted, and end with release
 * or release_all.
 */
#include "presentation/visual_hooks.h"

#include <vector>

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "common/presentation_hooks.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"
#include "objects/game_object.h"
#include "presentation/active_object_look.h"
#include "presentation/game_object_look.h"
#include "presentation/match_view.h"
#include "presentation/rotinterpol.h"
#include "presentation/skater_look.h"

// set_flag hands its integer straight to set_material_flag, so this constant must equal Irrlicht's
// own value; a mismatch stops the build.
static_assert(VISUAL_FLAG_LIGHTING == irr::video::EMF_LIGHTING);

namespace {

// Null when there is no game, no graphics, or graphics not yet initialized. A non-null result also
// proves that game is non-null, which batch_scenery relies on.
graphics_instance* live_graphics(game_instance* game)
{
    graphics_instance* graphics = game ? game->graphics : nullptr;
    return graphics && graphics->initialized ? graphics : nullptr;
}

// A lit primitive at its body's place, in the colour that marks a bare body.
graphics_object* dress(graphics_object* visual, float x, float y, float z, int r, int g, int b, int a)
{
    // A visual that could not be created stays null on its way to the caller, who must check
    // before using place, turn or tint.
    if (!visual) return nullptr;
    visual->set_material_flag(irr::video::EMF_LIGHTING, true);
    visual->set_position(x, y, z);
    visual->set_color(r, g, b, a);
    return visual;
}

// The last four numbers are red, green, blue and alpha: boxes and spheres get 255, 0, 255 with
// alpha 0, cylinders 0, 255, 0 with alpha 255.
graphics_object* make_box(game_instance* game, float w, float h, float d, float x, float y, float z)
{
    graphics_instance* graphics = live_graphics(game);
    return graphics ? dress(graphics->create_cube(w, h, d), x, y, z, 255, 0, 255, 0) : nullptr;
}

graphics_object* make_sphere(game_instance* game, float radius, float x, float y, float z)
{
    graphics_instance* graphics = live_graphics(game);
    return graphics ? dress(graphics->create_sphere(radius), x, y, z, 255, 0, 255, 0) : nullptr;
}

graphics_object* make_cylinder(game_instance* game, float radius, float length, float x, float y, float z)
{
    graphics_instance* graphics = live_graphics(game);
    return graphics ? dress(graphics->create_cylinder(radius, length), x, y, z, 0, 255, 0, 255) : nullptr;
}

// Without live graphics the request is dropped, not remembered, so it has to come after the
// graphics are initialized.
void set_shadows(game_instance* game, bool on)
{
    if (graphics_instance* graphics = live_graphics(game)) graphics->shadow_flag = on;
}

void place(graphics_object* visual, float x, float y, float z) { visual->set_position(x, y, z); }
void turn(graphics_object* visual, float x, float y, float z) { visual->set_rotation(x, y, z); }
void tint(graphics_object* visual, int r, int g, int b, int a) { visual->set_color(r, g, b, a); }
void release(graphics_object* visual) { visual->unload(); }
void release_all(game_instance* game)
{
    if (graphics_instance* graphics = live_graphics(game)) graphics->unload_objects();
}

// Offers for batching the visuals of game objects that have neither a physics object nor a light.
// Null registry entries and objects without a visual are skipped.
void batch_scenery(game_instance* game)
{
    graphics_instance* graphics = live_graphics(game);
    if (!graphics || !game->engine) return;
    std::vector<graphics_object*> candidates;
    for (const game_object* o : game->engine->game_objects)
        if (o && o->_graphics_object && !o->_physics_object && !o->light) candidates.push_back(o->_graphics_object);
    graphics->batch_scenery(candidates);
}

// Copies the scene node's position and rotation, both relative to its parent node, rotation in
// degrees. On false the two arrays keep their old contents, so the caller must test the result
// first.
bool read_pose(const graphics_object* visual, float position[3], float rotation[3])
{
    if (!visual->owner || !visual->owner->initialized || !visual->node) return false;
    const irr::core::vector3df& p = visual->node->getPosition();
    const irr::core::vector3df& r = visual->node->getRotation();
    position[0] = p.X;
    position[1] = p.Y;
    position[2] = p.Z;
    rotation[0] = r.X;
    rotation[1] = r.Y;
    rotation[2] = r.Z;
    return true;
}

int32_t frame_rate(game_instance* game)
{
    graphics_instance* graphics = live_graphics(game);
    return graphics ? graphics->rate : 0;
}

// The blend is finished in r before out is written, so out may be the same array as a or b.
void blend_rotation(const float a[3], const float b[3], float s, float out[3])
{
    const irr::core::vector3df r =
        rotinterpol(irr::core::vector3df(a[0], a[1], a[2]), irr::core::vector3df(b[0], b[1], b[2]), s);
    out[0] = r.X;
    out[1] = r.Y;
    out[2] = r.Z;
}

void set_flag(graphics_object* visual, int flag, bool on) { visual->set_material_flag(flag, on); }
void set_material(graphics_object* visual, int material_type) { visual->set_material_type(material_type); }

// The caller owns the new view and gives it back through close_view. The engine must be non-null
// because its game is read here.
match_view* open_view(engine_instance* engine)
{
    return new match_view(engine, engine->game);
}

void close_view(match_view* view) { delete view; }

// Translates one MATCH_VIEW_ number into one call on the view; an unknown number is ignored.
void tell_view(match_view* view, int news)
{
    switch (news) {
    case MATCH_VIEW_INITIALIZE: view->initialize(); break;
    case MATCH_VIEW_DEINITIALIZE: view->deinitialize(); break;
    case MATCH_VIEW_BEGIN_LOCAL_PLAY: view->begin_local_play(); break;
    case MATCH_VIEW_GAME_MENU: view->create_gui(); break;
    case MATCH_VIEW_SELECTION: view->create_team_gui(); break;
    case MATCH_VIEW_OWN_SKATER_ENTERED: view->own_skater_entered(); break;
    case MATCH_VIEW_OWN_SKATER_LEFT: view->own_skater_left(); break;
    case MATCH_VIEW_STEP: view->step(); break;
    case MATCH_VIEW_REPEAT_STEP: view->repeat_step(); break;
    case MATCH_VIEW_MOD_PROBLEM: view->show_mod_problem(); break;
    default: break;
    }
}

bool draw_view(match_view* view) { return view->draw_frame(); }
int32_t view_frame_due(const match_view* view) { return view->time_until_next_frame(); }

}  // namespace

// Overwrites only the entries named here and leaves the sound entries as they are, so the sound
// layer may fill its own before or after this call.
void install_visual_hooks(presentation_hooks& hooks)
{
    hooks.make_box_visual = &make_box;
    hooks.make_sphere_visual = &make_sphere;
    hooks.make_cylinder_visual = &make_cylinder;
    hooks.set_visual_shadows = &set_shadows;
    hooks.place_visual = &place;
    hooks.turn_visual = &turn;
    hooks.tint_visual = &tint;
    hooks.release_visual = &release;
    hooks.release_all_visuals = &release_all;
    hooks.set_visual_flag = &set_flag;
    hooks.set_visual_material = &set_material;
    hooks.read_visual_pose = &read_pose;
    hooks.frame_rate = &frame_rate;
    hooks.blend_rotation = &blend_rotation;
    hooks.build_skater_look = &build_skater_look;
    hooks.paint_skater_look = &paint_skater_look;
    hooks.release_skater_look = &release_skater_look;
    hooks.build_active_object_look = &build_active_object_look;
    hooks.release_active_object_look = &release_active_object_look;
    hooks.build_game_object_look = &build_game_object_look;
    hooks.update_game_object_look = &update_game_object_look;
    hooks.release_game_object_look = &release_game_object_look;
    hooks.batch_scenery = &batch_scenery;
    hooks.open_match_view = &open_view;
    hooks.close_match_view = &close_view;
    hooks.tell_match_view = &tell_view;
    hooks.draw_match_view = &draw_view;
    hooks.match_view_frame_due = &view_frame_due;
}

void remove_visual_hooks(presentation_hooks& hooks)
{
    // Everything but the sound layer's entries, and the way to delete a
    // match's window part, which needs no graphics.
    presentation_hooks emptied;
    emptied.close_match_view = hooks.close_match_view;
    emptied.load_sound = hooks.load_sound;
    emptied.unload_sound = hooks.unload_sound;
    emptied.play_sound_at = hooks.play_sound_at;
    emptied.sound_step = hooks.sound_step;
    // The whole table is replaced at once, so every entry not copied above falls back to its
    // default. A new entry that must survive the removal of the graphics has to be added to the
    // copies.
    hooks = emptied;
}
