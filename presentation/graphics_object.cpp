#include "presentation/graphics_object.h"

#include <algorithm>

#include "presentation/graphics_instance.h"

// The scene-node work of each operation arrives with the window layer; until
// then objects never get a node, so these have nothing to act on.
void graphics_object::set_color(int, int, int, int) {}
void graphics_object::set_child_color(int, int, int, int, int) {}
void graphics_object::set_shininess(float) {}
void graphics_object::flip() {}
void graphics_object::load_texture(const std::string&, int) {}
void graphics_object::load_custom_texture(const std::string&, int) {}
void graphics_object::set_position(float, float, float) {}
void graphics_object::set_rotation(float, float, float) {}
void graphics_object::scale(float, float, float) {}
void graphics_object::set_material_flag(int, bool) {}
void graphics_object::set_material_type(int) {}
void graphics_object::add_shadows() {}
void graphics_object::set_parent(graphics_object* new_parent) { parent = new_parent; }

void graphics_object::unload()
{
    if (owner) {
        auto& registry = owner->graphics_objects;
        auto it = std::find_if(registry.begin(), registry.end(), [this](graphics_object* o) { return o && o->id == id; });
        if (it != registry.end()) registry.erase(it);
    }
    delete this;
}
