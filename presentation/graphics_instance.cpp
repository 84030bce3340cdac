#include "presentation/graphics_instance.h"

#include "app/game_instance.h"
#include "presentation/graphics_object.h"

bool graphics_instance::initialize()
{
    // No window can be opened yet: the layer stays uninitialised and every
    // operation stays inert.
    initialized = false;
    return false;
}

void graphics_instance::deinitialize()
{
    initialized = false;
}

void graphics_instance::unload_objects()
{
    while (!graphics_objects.empty()) {
        graphics_object* last = graphics_objects.back();
        if (!last) {
            graphics_objects.pop_back();  // empty entries are dropped
            continue;
        }
        const std::size_t before = graphics_objects.size();
        last->unload();
        if (graphics_objects.size() == before) graphics_objects.pop_back();
    }
}

graphics_object* graphics_instance::create_mesh(const std::string&) { return nullptr; }
graphics_object* graphics_instance::create_animated_mesh(const std::string&) { return nullptr; }
graphics_object* graphics_instance::create_cube(float, float, float) { return nullptr; }
graphics_object* graphics_instance::create_plane(float, float) { return nullptr; }
graphics_object* graphics_instance::create_sphere(float) { return nullptr; }
graphics_object* graphics_instance::create_cylinder(float, float) { return nullptr; }

void graphics_instance::set_color(int r, int g, int b, int a)
{
    draw_color[0] = a;
    draw_color[1] = r;
    draw_color[2] = g;
    draw_color[3] = b;
}

void graphics_instance::draw_text(int, int, int, const std::wstring&, bool, bool) {}
void graphics_instance::draw_shadow_text(int, int, int, const std::wstring&, bool, bool) {}

bool graphics_instance::query_desktop_mode(int32_t&, int32_t&, int32_t&)
{
    return false;
}
