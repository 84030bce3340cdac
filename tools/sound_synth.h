#pragma once

#include <vector>

// Procedural puck sounds, mono, normalised to a common peak. variant 0..4
// shifts pitch and decay and reseeds the noise, so the five files of a kind
// sound related but not identical.
class sound_synth
{
public:
    int sample_rate = 44100;

    std::vector<float> tap(int variant) const;    // soft stick tap: short wooden tock
    std::vector<float> slap(int variant) const;   // slap shot: bright crack with a ringing stick
    std::vector<float> boards(int variant) const; // puck on the boards: low thud and rattle
    std::vector<float> glass(int variant) const;  // puck on the glass: clattering panel modes
    std::vector<float> post(int variant) const;   // puck on the post: metallic ping
};
