#include "presentation/visual_hooks.h"

#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/presentation_hooks.h"
#include "presentation/graphics_instance.h"
#include "presentation/graphics_object.h"
#include "presentation/skater_look.h"

namespace {

graphics_instance* live_graphics(game_instance* game)
{
    graphics_instance* graphics = game ? game->graphics : nullptr;
    return graphics && graphics->initialized ? graphics : nullptr;
}

// A lit primitive at its body's place, in the colour that marks a bare body.
graphics_object* dress(graphics_object* visual, float x, float y, float z, int r, int g, int b, int a)
{
    if (!visual) return nullptr;
    visual->set_material_flag(irr::video::EMF_LIGHTING, true);
    visual->set_position(x, y, z);
    visual->set_color(r, g, b, a);
    return visual;
}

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

void set_shadows(game_instance* game, bool on)
{
    if (graphics_instance* graphics = live_graphics(game)) graphics->shadow_flag = on;
}

void place(graphics_object* visual, float x, float y, float z) { visual->set_position(x, y, z); }
void turn(graphics_object* visual, float x, float y, float z) { visual->set_rotation(x, y, z); }
void tint(graphics_object* visual, int r, int g, int b, int a) { visual->set_color(r, g, b, a); }
void release(graphics_object* visual) { visual->unload(); }

}  // namespace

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
    hooks.build_skater_look = &build_skater_look;
    hooks.paint_skater_look = &paint_skater_look;
    hooks.release_skater_look = &release_skater_look;
}

void remove_visual_hooks(presentation_hooks& hooks)
{
    hooks.make_box_visual = nullptr;
    hooks.make_sphere_visual = nullptr;
    hooks.make_cylinder_visual = nullptr;
    hooks.set_visual_shadows = nullptr;
    hooks.place_visual = nullptr;
    hooks.turn_visual = nullptr;
    hooks.tint_visual = nullptr;
    hooks.release_visual = nullptr;
    hooks.build_skater_look = nullptr;
    hooks.paint_skater_look = nullptr;
    hooks.release_skater_look = nullptr;
}
