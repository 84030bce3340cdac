/*
 * Decodes a whole Ogg Vorbis file through vorbisfile, averages its channels to 16-bit mono and
 * uploads the samples to one new OpenAL buffer. The fields are set only once the upload has
 * succeeded, so a failed load leaves the object as it was. release() gives back the buffer that
 * load() made, and a second release() finds the name 0 and deletes nothing.
 */
#include "sound/sound_source.h"

#include <bit>
#include <vector>

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

bool sound_source::load(const std::string& file)
{
    OggVorbis_File vf;
    // After a successful open, each way out must pass ov_clear, which also closes the file.
    if (ov_fopen(file.c_str(), &vf) != 0) return false;

    const vorbis_info* first = ov_info(&vf, -1);
    if (!first || first->channels < 1 || first->rate <= 0) {
        ov_clear(&vf);
        return false;
    }
    const int rate = static_cast<int>(first->rate);

    std::vector<int16_t> mono;
    std::vector<int16_t> chunk(8192);
    const int big_endian = std::endian::native == std::endian::big ? 1 : 0;
    bool failed = false;
    for (;;) {
        int section = 0;
        long bytes = ov_read(&vf, reinterpret_cast<char*>(chunk.data()),
                             static_cast<int>(chunk.size() * sizeof(int16_t)), big_endian, 2, 1, &section);
        if (bytes == 0) break;
        if (bytes == OV_HOLE) continue;  // a gap in the stream: the decoder resynchronises
        if (bytes < 0) {
            failed = true;
            break;
        }
        // A chained file may change its channel count between sections.
        const vorbis_info* info = ov_info(&vf, section);
        const int channels = info && info->channels > 0 ? info->channels : first->channels;
        const long samples = bytes / static_cast<long>(sizeof(int16_t));
        // Samples are interleaved: a stereo pair of 1000 and -500 becomes 500 / 2 = 250.
        for (long i = 0; i + channels <= samples; i += channels) {
            int32_t sum = 0;
            for (int c = 0; c < channels; ++c) sum += chunk[static_cast<size_t>(i + c)];
            mono.push_back(static_cast<int16_t>(sum / channels));
        }
    }
    ov_clear(&vf);
    if (failed || mono.empty()) return false;

    // Discards an error stored by earlier calls, which would otherwise be blamed on alGenBuffers.
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return false;
    alBufferData(name, AL_FORMAT_MONO16, mono.data(), static_cast<ALsizei>(mono.size() * sizeof(int16_t)), rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return false;
    }
    path = file;
    buffer = name;
    frequency = rate;
    frames = static_cast<int64_t>(mono.size());
    return true;
}

void sound_source::release()
{
    if (buffer) {
        ALuint name = buffer;
        alDeleteBuffers(1, &name);
        buffer = 0;
    }
    frames = 0;
}
