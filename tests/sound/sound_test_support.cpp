/*
 * Mixes a sound layer into memory on request and sums the result into left and right energies;
 * render needs a layer whose device came from initialize_loopback.
 */
#include "tests/sound/sound_test_support.h"

#include <AL/alext.h>

#include "sound/sound_instance.h"

bool initialize_loopback(sound_instance& sound)
{
    auto open_loopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open_loopback) return false;
    ALCdevice* device = open_loopback(nullptr);
    if (!device) return false;
    // Key and value pairs ended by 0; stereo float here must match render's buffer of two floats
    // per frame.
    const ALCint attributes[] = {ALC_FREQUENCY,    LOOPBACK_RATE, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE, 0};
    return sound.initialize(device, attributes);
}

std::vector<float> render(sound_instance& sound, int frames)
{
    auto render_samples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(sound.device, "alcRenderSamplesSOFT"));
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    // Counts frames, not floats; without the function or a device the buffer stays all zeros,
    // which measures as silence.
    if (render_samples && sound.device) render_samples(sound.device, out.data(), frames);
    return out;
}

channel_energy energy_of(const std::vector<float>& interleaved)
{
    channel_energy e;
    // Squares keep opposite signs from cancelling: {0.5, 0, -0.5, 0} gives left 0.5, right 0. An
    // unpaired last sample is skipped.
    for (size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        e.left += static_cast<double>(interleaved[i]) * interleaved[i];
        e.right += static_cast<double>(interleaved[i + 1]) * interleaved[i + 1];
    }
    return e;
}
