#include "sound/sound_instance.h"

bool sound_instance::initialize()
{
    initialized = false;
    return false;
}

void sound_instance::deinitialize()
{
    initialized = false;
}

sound_source* sound_instance::load_sound(const std::string&)
{
    return nullptr;
}

void sound_instance::unload_sound(sound_source*) {}

void sound_instance::play_3d(sound_source*, float, float, float, float, bool) {}

void sound_instance::process() {}
