#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes mono float samples (−1..1) as Ogg Vorbis through libvorbisenc.
// The stream serial number is fixed by the caller so the bytes are repeatable.
class ogg_writer
{
public:
    int sample_rate = 44100;
    float quality = 0.5f; // VBR quality, −0.1 .. 1
    int serial = 1;

    std::vector<uint8_t> encode(const std::vector<float>& samples) const;
    bool save(const std::string& path, const std::vector<float>& samples) const;
};
