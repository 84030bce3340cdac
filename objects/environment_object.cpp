#include "objects/environment_object.h"

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "physics/physics_object.h"
#include "presentation/graphics_object.h"

void environment_object::set_color(int r, int g, int b, int a)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
    for (physics_object* wall : walls)
        if (wall) wall->set_color(r, g, b, a);
    for (graphics_object* visual : visuals)
        if (visual) visual->set_color(r, g, b, a);
}

void environment_object::set_material_flag(int input_flag, bool input_bool)
{
    for (physics_object* wall : walls)
        if (wall && wall->visual) wall->visual->set_material_flag(input_flag, input_bool);
    for (graphics_object* visual : visuals)
        if (visual) visual->set_material_flag(input_flag, input_bool);
}

void environment_object::set_material_type(int input_flag)
{
    for (physics_object* wall : walls)
        if (wall && wall->visual) wall->visual->set_material_type(input_flag);
    for (graphics_object* visual : visuals)
        if (visual) visual->set_material_type(input_flag);
}

void environment_object::unload()
{
    if (game && game->engine) remove_from_registry(game->engine->environment_objects, this);
    delete this;
}
