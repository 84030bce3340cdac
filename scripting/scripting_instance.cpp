#include "scripting/scripting_instance.h"

bool scripting_instance::initialize()
{
    initialized = true;
    return true;
}

bool scripting_instance::deinitialize()
{
    initialized = false;
    return true;
}

bool scripting_instance::load_script(const char*)
{
    return false;
}

bool scripting_instance::run_void_function(const std::string&)
{
    return false;
}
