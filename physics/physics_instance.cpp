#include "physics/physics_instance.h"

bool physics_instance::initialize()
{
    initialized = true;
    return true;
}

bool physics_instance::deinitialize()
{
    initialized = false;
    return true;
}

void physics_instance::process()
{
    if (!initialized) return;
    ++step_count;
}

void physics_instance::unload_objects() {}
