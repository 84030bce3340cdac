#pragma once
// A sound layer rendering into memory through OpenAL Soft's loopback device,
// and measurements of what it rendered.

#include <vector>

#include <AL/alc.h>

class sound_instance;

constexpr int LOOPBACK_RATE = 44100;

// Initialises `sound` on a new stereo float loopback device (HRTF off, so the
// panning is plain left/right). False when the library lacks loopback.
bool initialize_loopback(sound_instance& sound);

struct channel_energy {
    double left = 0.0;
    double right = 0.0;
    double total() const { return left + right; }
};

// Renders `frames` stereo frames of the layer's device.
std::vector<float> render(sound_instance& sound, int frames);
channel_energy energy_of(const std::vector<float>& interleaved);
