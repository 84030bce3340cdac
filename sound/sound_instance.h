#pragma once
// Sound playback: sources loaded from files, 2D and positional playback.

#include <string>

class game_instance;
class sound_source;

class sound_instance {
public:
    game_instance* game = nullptr;
    bool initialized = false;

    bool initialize();
    void deinitialize();
    // Looks the file up in the mod's then the shared sound folder; null when
    // missing or while not initialised.
    sound_source* load_sound(const std::string& file);
    void unload_sound(sound_source* source);
    void play_3d(sound_source* source, float x, float y, float z, float min_distance, bool loop);
    // Per simulation step: the listener follows the camera.
    void process();
};
