#pragma once
// One sound file decoded whole into an OpenAL buffer, so playback never reads
// files. Callers hold it as an opaque handle from sound_instance::load_sound.

#include <cstdint>
#include <string>

class sound_source {
public:
    std::string path;          // the file it was loaded from
    unsigned int buffer = 0;   // OpenAL buffer name; 0 while nothing is loaded
    int32_t frequency = 0;     // Hz
    int64_t frames = 0;        // mono samples in the buffer

    // Decodes an Ogg Vorbis file into a mono 16-bit buffer of the current
    // OpenAL context. Multi-channel files are averaged to mono: OpenAL only
    // positions mono buffers. False (and nothing allocated) on any failure.
    bool load(const std::string& file);
    // Deletes the buffer; no voice may still be playing it.
    void release();
};
