#pragma once
// A ball joint or angular motor between two bodies.

#include <ode/ode.h>

class physics_instance;

class physics_joint {
public:
    int id = 0;
    int type = 0;  // physics_joint_type_*
    physics_instance* owner = nullptr;
    dJointID joint = nullptr;

    // Destroys the ODE joint and leaves the owner's registry when listed
    // there; in every case frees the record.
    void unload();
};
