/*
 * Takes a joint out of its owner's list by id, destroying the ODE joint only when it is found
 * there, then frees the record.
 */
#include "physics/physics_joint.h"

#include <algorithm>

#include "physics/physics_instance.h"

void physics_joint::unload()
{
    if (owner) {
        auto& registry = owner->joints;
        auto it = std::find_if(registry.begin(), registry.end(),
                               [this](const physics_joint* j) { return j && j->id == id; });
        if (it != registry.end()) {
            if (joint) dJointDestroy(joint);
            joint = nullptr;
            registry.erase(it);
        }
    }
    delete this;
}
