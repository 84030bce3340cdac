/*
 * Plays sounds through OpenAL on a pool of voices that initialize creates once, installing the
 * sound hooks as it finishes. load_sound hands out sources that stay owned by this instance until
 * unload_sound or deinitialize deletes them. play_3d and play_2d borrow a voice from take_voice,
 * set it up, start it and stamp it with a rising play count, which later decides whose voice is
 * taken when all are busy. process keeps the listener at the camera. The current OpenAL context is
 * shared state, so these methods select their own before using it.
 */
#include "sound/sound_instance.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include <AL/al.h>
#include <irrlicht/irrlicht.h>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/helpers.h"
#include "engine/engine_instance.h"
#include "presentation/graphics_instance.h"
#include "sound/sound_hooks.h"
#include "sound/sound_source.h"

namespace {

// Settings are edited by hand in config.ini: anything outside [0, 1]
// (or not a number) is clamped rather than amplified or passed to OpenAL.
float unit_gain(float v)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0; -0.5 gives 0
    // and 3 gives 1.
    if (!(v >= 0.0f)) return 0.0f;
    return v <= 1.0f ? v : 1.0f;
}

// The world is left-handed (x right, y up, z forward); OpenAL is right-handed
// with -z forward. Mirroring z keeps x on the listener's right.
void to_openal(const irr::core::vector3df& v, ALfloat out[3])
{
    out[0] = v.X;
    out[1] = v.Y;
    out[2] = -v.Z;
}

void print_banner(const char* heading)
{
    std::printf("===============================\n%s\n===============================\n", heading);
}

}  // namespace

// Takes ownership of output: it is closed on the early return and on failure, and kept as the
// device on success. A null output opens the default device. Calling again while initialized
// changes nothing and returns true.
bool sound_instance::initialize(ALCdevice* output, const ALCint* attributes)
{
    if (initialized || (game && !game->sound_enabled)) {
        if (output) alcCloseDevice(output);
        return initialized;
    }
    print_banner("Initializing Sound...");

    device = output ? output : alcOpenDevice(nullptr);
    if (device) context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) {
        // Clears any earlier error, so that the check in the loop speaks only for the voice just
        // generated.
        alGetError();
        for (int i = 0; i < SOUND_VOICES; ++i) {
            ALuint voice = 0;
            alGenSources(1, &voice);
            if (alGetError() != AL_NO_ERROR) break;  // the device's limit: play with fewer voices
            voices.push_back(voice);
            // Runs parallel to voices: the same index must mean the same voice in both.
            voice_started.push_back(0);
        }
    }
    // No voices covers every failure above: no device, no context, a context that could not be
    // made current, or not one voice. The context is destroyed first because a device with a
    // context left cannot be closed.
    if (voices.empty()) {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        std::printf("Unable to initialize sound!\n");
        return false;
    }

    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Until a camera exists the listener stands at the origin looking along +z.
    const ALfloat origin[3] = {0.0f, 0.0f, 0.0f};
    // The look direction, then the up direction; -1 in z is the world's +z after mirroring.
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_POSITION, origin);
    alListenerfv(AL_VELOCITY, origin);
    alListenerfv(AL_ORIENTATION, orientation);
    initialized = true;
    if (game) install_sound_hooks(game->hooks);
    apply_master_volume();
    return true;
}

void sound_instance::deinitialize()
{
    // The hooks go first, so that nothing can call through them into a half-dismantled instance.
    if (game) remove_sound_hooks(game->hooks);
    print_banner("De-Initializing Sound...");
    if (!device) return;
    if (context) {
        make_current();
        for (ALuint voice : voices) {
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, 0);
            alDeleteSources(1, &voice);
        }
        // Ends the life of every pointer load_sound handed out and unload_sound has not yet taken
        // back. The voices are gone by now, so none still holds a buffer.
        for (sound_source* source : sources) {
            source->release();
            delete source;
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
    sources.clear();
    voices.clear();
    voice_started.clear();
    context = nullptr;
    device = nullptr;
    initialized = false;
}

sound_source* sound_instance::load_sound(const std::string& file)
{
    if (!initialized) return nullptr;
    std::printf("Finding %s\n", file.c_str());

    // A mod replaces a stock sound by shipping a file of the same relative name.
    const std::string mod = game && game->engine ? game->engine->mod : std::string();
    const std::string path = resolve_asset(mod, ASSET_FOLDER_SOUND, file);
    if (path.empty()) {
        std::printf("Not found \n");
        return nullptr;
    }

    std::printf("Loading %s\n", path.c_str());
    make_current();
    sound_source* source = new sound_source();
    if (!source->load(path)) {
        std::printf("Unable to decode %s\n", path.c_str());
        delete source;
        return nullptr;
    }
    sources.push_back(source);
    return source;
}

void sound_instance::unload_sound(sound_source* source)
{
    if (!initialized || !source) return;
    // Only compares addresses, so a pointer that is not in the list is ignored without being
    // dereferenced.
    auto it = std::find(sources.begin(), sources.end(), source);
    if (it == sources.end()) return;
    make_current();
    // OpenAL refuses to delete a buffer that a source still holds.
    for (ALuint voice : voices) {
        ALint buffer = 0;
        alGetSourcei(voice, AL_BUFFER, &buffer);
        if (static_cast<ALuint>(buffer) == source->buffer) {
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, 0);
        }
    }
    source->release();
    delete source;
    sources.erase(it);
}

bool sound_instance::play_3d(sound_source* source, float x, float y, float z, float min_distance, bool loop)
{
    if (!initialized || !source || !source->buffer) return false;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
    make_current();
    apply_master_volume();
    // take_voice may cut off another sound, so the arguments are checked before it is called.
    int index = take_voice();
    if (index < 0) return false;
    ALuint voice = voices[static_cast<size_t>(index)];
    ALfloat position[3];
    to_openal(irr::core::vector3df(x, y, z), position);
    // Up to this distance the sound has its full gain, then it fades: with a rolloff of 1, a
    // reference of 5 halves the gain at 10. Zero, negative or non-finite distances become 1.
    const float reference = std::isfinite(min_distance) && min_distance > 0.0f ? min_distance : 1.0f;

    // A voice keeps the settings of its last sound, so play_3d and play_2d must each set every
    // property the other one changes.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(voice, AL_POSITION, position);
    alSourcef(voice, AL_REFERENCE_DISTANCE, reference);
    alSourcef(voice, AL_ROLLOFF_FACTOR, SOUND_ROLLOFF);
    alSourcef(voice, AL_MAX_DISTANCE, FLT_MAX);
    alSourcef(voice, AL_GAIN, unit_gain(game ? game->volume_objects : 1.0f));
    if (!start_voice(voice, source, loop)) return false;
    // Stamped only once the sound has started; a higher number means a later start.
    voice_started[static_cast<size_t>(index)] = ++play_count;
    return true;
}

bool sound_instance::play_2d(sound_source* source, bool loop)
{
    if (!initialized || !source || !source->buffer) return false;
    make_current();
    apply_master_volume();
    int index = take_voice();
    if (index < 0) return false;
    ALuint voice = voices[static_cast<size_t>(index)];
    const ALfloat here[3] = {0.0f, 0.0f, 0.0f};

    // Relative to the listener at its own position: no panning, no distance.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcefv(voice, AL_POSITION, here);
    alSourcef(voice, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(voice, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(voice, AL_MAX_DISTANCE, FLT_MAX);
    // Only the master volume scales these sounds; volume_objects applies to play_3d alone.
    alSourcef(voice, AL_GAIN, 1.0f);
    if (!start_voice(voice, source, loop)) return false;
    voice_started[static_cast<size_t>(index)] = ++play_count;
    return true;
}

void sound_instance::process()
{
    if (!initialized) return;
    make_current();
    apply_master_volume();
    if (!game || !game->graphics || !game->graphics->camera) return;

    irr::scene::ICameraSceneNode* camera = game->graphics->camera;
    irr::core::vector3df up(0.0f, 1.0f, 0.0f);
    // Rotated but not moved, since up is a direction and not a point.
    camera->getAbsoluteTransformation().rotateVect(up);
    const irr::core::vector3df position = camera->getAbsolutePosition();
    const irr::core::vector3df look = camera->getTarget() - position;

    ALfloat at[3];
    ALfloat position_al[3];
    ALfloat up_al[3];
    to_openal(position, position_al);
    to_openal(look, at);
    to_openal(up, up_al);
    const ALfloat still[3] = {0.0f, 0.0f, 0.0f};
    alListenerfv(AL_POSITION, position_al);
    alListenerfv(AL_VELOCITY, still);
    // A camera on its own target has no direction: keep the last orientation.
    if (look.getLengthSQ() > 0.0f) {
        const ALfloat orientation[6] = {at[0], at[1], at[2], up_al[0], up_al[1], up_al[2]};
        alListenerfv(AL_ORIENTATION, orientation);
    }
}

// Returns the first voice that is neither playing nor paused, else stops and returns the
// non-looping one with the lowest stamp. With stamps 7, 4 and 9 and the second looping, the first
// is taken. Gives -1 when every voice loops.
int sound_instance::take_voice()
{
    int oldest = -1;
    for (size_t i = 0; i < voices.size(); ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(voices[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) return static_cast<int>(i);
        ALint looping = AL_FALSE;
        alGetSourcei(voices[i], AL_LOOPING, &looping);
        if (!looping && (oldest < 0 || voice_started[i] < voice_started[static_cast<size_t>(oldest)]))
            oldest = static_cast<int>(i);
    }
    // Every voice busy: the newest impact matters more than the tail of the oldest.
    if (oldest >= 0) alSourceStop(voices[static_cast<size_t>(oldest)]);
    return oldest;
}

bool sound_instance::start_voice(unsigned int voice, const sound_source* source, bool loop)
{
    // OpenAL keeps an error until it is read, so an old one would make this start look failed.
    alGetError();
    // The buffer of a playing or paused voice cannot be changed.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(source->buffer));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice);
    return alGetError() == AL_NO_ERROR;
}

void sound_instance::make_current()
{
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

void sound_instance::apply_master_volume()
{
    // The listener's gain multiplies each voice's own: a master of 0.5 and an object volume of 0.4
    // give 0.2 before distance.
    alListenerf(AL_GAIN, unit_gain(game ? game->volume_master : 1.0f));
}
