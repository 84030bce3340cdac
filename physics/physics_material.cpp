#include "physics/physics_material.h"

#include <algorithm>

#include "physics/physics_instance.h"
#include "physics/physics_object.h"

void physics_material::unload()
{
    if (owner) {
        auto& registry = owner->materials;
        auto it = std::find_if(registry.begin(), registry.end(),
                               [this](const physics_material* m) { return m && m->id == id; });
        if (it != registry.end()) {
            registry.erase(it);
            // Objects keep a plain pointer to their material and the collision
            // callback reads it every step: never leave them pointing here.
            physics_material* fallback = owner->default_material == this ? nullptr : owner->default_material;
            for (physics_object* object : owner->objects)
                if (object->material == this) object->material = fallback;
            if (owner->default_material == this) owner->default_material = nullptr;
        }
    }
    delete this;
}
