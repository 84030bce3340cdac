#pragma once
// Sound playback on OpenAL: sources preloaded from Ogg Vorbis files, 2D and
// positional playback, the listener at the camera. Inert (every call does
// nothing) while not initialised: on the server role and without an output
// device.

#include <cstdint>
#include <string>
#include <vector>

#include <AL/alc.h>

class game_instance;
class sound_source;

// Voices (OpenAL sources) shared by all playback; enough for a scramble of
// overlapping puck impacts. When all are busy the oldest one-shot is cut.
constexpr int SOUND_VOICES = 32;
// How gently sounds fade beyond their reference distance: gain =
// reference / (reference + SOUND_ROLLOFF * (distance - reference)), so a puck
// 1000 units away still plays at about 96% with the engine's reference of 100.
constexpr float SOUND_ROLLOFF = 0.005f;

class sound_instance {
public:
    game_instance* game = nullptr;
    bool initialized = false;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<sound_source*> sources;  // registry of loaded sources, in load order
    std::vector<unsigned int> voices;    // OpenAL source names
    std::vector<uint64_t> voice_started; // play order of each voice's current sound
    uint64_t play_count = 0;

    // Opens the default output device, or takes `output` when given (tests pass
    // a loopback device; ownership passes to the layer, also on failure), and
    // creates a context with `attributes` (may be null). False without sound:
    // sound disabled, no device, or no context. A device passed to a layer that
    // is already initialised is closed.
    bool initialize(ALCdevice* output = nullptr, const ALCint* attributes = nullptr);
    // Releases every voice and every source still loaded, then the context and
    // the device.
    void deinitialize();
    // Looks `file` up in the current mod's sound folder, then in "data/sound/",
    // and decodes it whole. Null when missing, undecodable or not initialised.
    sound_source* load_sound(const std::string& file);
    // Stops any voice playing it and frees it. Unknown pointers are ignored.
    void unload_sound(sound_source* source);
    // Plays at a world position. `min_distance` is the reference distance
    // within which the sound plays at full volume (the engine passes 100).
    // True when a voice started.
    bool play_3d(sound_source* source, float x, float y, float z, float min_distance, bool loop);
    // Plays at the listener, unpositioned.
    bool play_2d(sound_source* source, bool loop);
    // Per simulation step: the listener follows the camera (stays put without
    // one) and the master volume follows the settings.
    void process();

private:
    // Index of a free voice, or of the oldest non-looping one cut short; -1
    // when every voice is looping.
    int take_voice();
    bool start_voice(unsigned int voice, const sound_source* source, bool loop);
    // OpenAL calls go to the current context; tests may run several layers.
    void make_current();
    void apply_master_volume();
};
