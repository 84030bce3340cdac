/*
 * Builds short impact sounds as mono buffers by mixing decaying sines with shaped noise. Each
 * sound method turns its variant into pitch, decay and seed, sizes the buffer, fills it sample by
 * sample, then has the result normalised and faded. The filters and the noise generator carry
 * state between samples, so they are created afresh in each call and must be stepped once per
 * sample, in order. The same variant and sample rate therefore repeat the same sequence.
 */
#include "sound_synth.h"

#include "random_source.h"

#include <algorithm>
#include <cmath>

namespace
{

const float pi = 3.14159265f;

// Two-pole band-pass resonator (constant peak gain), for ringing noise.
class resonator
{
public:
    // Coefficients already divided by a0, then the last two inputs and outputs; zeros mean the
    // filter starts from silence.
    float b0 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    resonator(float frequency, float q, float rate)
    {
        // A higher q narrows the band to about frequency / q and rings longer: 1150 Hz at q 12
        // passes roughly 96 Hz.
        const float w = 2 * pi * frequency / rate, alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        b0 = alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    float step(float x)
    {
        const float y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// One-pole low-pass; high-pass is the input minus it.
class smoother
{
public:
    // k is the share of the gap to the input closed per sample, about 0.12 for 900 Hz at 44100.
    float k = 0, y = 0;
    smoother(float cutoff, float rate) : k(1 - std::exp(-2 * pi * cutoff / rate)) {}
    float step(float x) { return y += k * (x - y); }
};

struct variation
{
    float pitch;
    float decay;
    uint32_t seed;
};

variation vary(int variant, uint32_t base_seed)
{
    // Pitch steps of about 7 %, decays shuffled against pitch so that no two
    // variants differ in one dimension only.
    const float decay_steps[5] = {0.0f, 2.0f, -1.0f, 1.0f, -2.0f};
    // Variant 1 gives pitch 0.93 and decay 1.2. Seeds run 17..21 for base 1 and 33..37 for base 2,
    // so the kinds do not share noise. Only the decay index wraps at 5; variant must not be
    // negative.
    return {1.0f + 0.07f * float(variant - 2), 1.0f + 0.1f * decay_steps[variant % 5], base_seed * 16u + uint32_t(variant) + 1u};
}

// Peak to 0.85 and a 10 ms fade at the end so nothing clicks when it stops.
std::vector<float> finish(std::vector<float> s, float rate)
{
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    // A silent buffer gets gain 0 instead of a division by zero.
    const float gain = peak > 0 ? 0.85f / peak : 0.0f;
    const size_t fade = std::min(s.size(), size_t(rate * 0.01f));
    for (size_t i = 0; i < s.size(); ++i)
    {
        s[i] *= gain;
        // Counts down to 1 at the last sample, so the fade ends at 1 / fade, not at exactly zero.
        const size_t left = s.size() - i;
        if (left < fade)
            s[i] *= float(left) / float(fade);
    }
    return s;
}

// tau is the time in seconds to fall to about 37 %; the sine starts at zero, so the onset does not
// jump.
float decaying_sine(float t, float frequency, float tau)
{
    return std::sin(2 * pi * frequency * t) * std::exp(-t / tau);
}

} // namespace

std::vector<float> sound_synth::tap(int variant) const
{
    const variation v = vary(variant, 1);
    const float rate = float(sample_rate);
    random_source random(v.seed);
    // Length and the longest tau both scale with decay, so the buffer always spans about eight
    // time constants.
    std::vector<float> out(size_t(rate * 0.2f * v.decay));
    resonator click(2600 * v.pitch, 3, rate);
    const float f = 700 * v.pitch;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / rate;
        // The burst dies within milliseconds; the resonator keeps ringing after it.
        const float noise = random.signed_uniform() * std::exp(-t / 0.004f);
        out[i] = 0.9f * click.step(noise) + decaying_sine(t, f, 0.025f * v.decay) + 0.5f * decaying_sine(t, f * 1.63f, 0.015f * v.decay);
    }
    return finish(out, rate);
}

std::vector<float> sound_synth::slap(int variant) const
{
    const variation v = vary(variant, 2);
    const float rate = float(sample_rate);
    random_source random(v.seed);
    std::vector<float> out(size_t(rate * 0.4f * v.decay));
    smoother low(1500 * v.pitch, rate), tail(900, rate);
    resonator wood_1(1150 * v.pitch, 12, rate), wood_2(1730 * v.pitch, 14, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / rate;
        const float n = random.signed_uniform();
        const float burst = n * std::exp(-t / (0.006f * v.decay));
        const float crack = burst - low.step(burst); // high-passed: bright attack
        const float body = 6.0f * (wood_1.step(burst) + 0.7f * wood_2.step(burst)) * std::exp(-t / 0.05f);
        // The tail filters the undamped noise and is shaped afterwards, so it outlasts the burst.
        out[i] = crack + body + 0.6f * tail.step(n) * std::exp(-t / (0.08f * v.decay));
    }
    return finish(out, rate);
}

std::vector<float> sound_synth::boards(int variant) const
{
    const variation v = vary(variant, 3);
    const float rate = float(sample_rate);
    random_source random(v.seed);
    std::vector<float> out(size_t(rate * 0.55f * v.decay));
    smoother thump(380, rate);
    resonator rattle(240 * v.pitch, 6, rate);
    const float f = 85 * v.pitch;
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / rate;
        // Phase is summed step by step because the frequency changes: at pitch 1 it slides from
        // 136 Hz to 85 Hz, and sin(2 * pi * f * t) would bend the pitch wrongly.
        phase += 2 * pi * f * (1 + 0.6f * std::exp(-t / 0.03f)) / rate; // pitch falls as the panel settles
        const float n = random.signed_uniform();
        const float tone = std::sin(phase) * std::exp(-t / (0.09f * v.decay));
        const float knock = 2.5f * thump.step(n) * std::exp(-t / 0.04f);
        // The 31 Hz wobble moves the rattle's gain between 0.2 and 1.
        const float buzz = 1.2f * rattle.step(n) * std::exp(-t / (0.15f * v.decay)) * (0.6f + 0.4f * std::sin(2 * pi * 31 * t));
        out[i] = tone + knock + buzz;
    }
    return finish(out, rate);
}

std::vector<float> sound_synth::glass(int variant) const
{
    const variation v = vary(variant, 4);
    const float rate = float(sample_rate);
    random_source random(v.seed);
    std::vector<float> out(size_t(rate * 0.5f * v.decay));
    // Inharmonic plate modes of a plexiglass panel.
    const float ratios[5] = {1.0f, 1.47f, 2.09f, 2.56f, 3.31f};
    const float taus[5] = {0.15f, 0.11f, 0.09f, 0.07f, 0.05f};
    const float f = 420 * v.pitch;
    smoother hit(3000, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / rate;
        float s = 0;
        // Higher modes are weaker (1, 1/2 .. 1/5) and die sooner, so the ring darkens as it fades.
        for (int m = 0; m < 5; ++m)
            s += decaying_sine(t, f * ratios[m], taus[m] * v.decay) / float(m + 1);
        const float n = random.signed_uniform();
        out[i] = s + 0.8f * hit.step(n) * std::exp(-t / 0.01f) + 0.6f * decaying_sine(t, 120, 0.05f);
    }
    return finish(out, rate);
}

std::vector<float> sound_synth::post(int variant) const
{
    const variation v = vary(variant, 5);
    const float rate = float(sample_rate);
    random_source random(v.seed);
    // The cap shortens only the buffer: variant 1 lasts 0.792 s instead of 0.864 s, while its
    // partials still decay at 1.2.
    std::vector<float> out(size_t(rate * 0.72f * std::min(v.decay, 1.1f)));
    // Partials of a struck tube; the first is doubled slightly detuned for a beat.
    const float ratios[4] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float amplitudes[4] = {1.0f, 0.6f, 0.35f, 0.2f};
    const float taus[4] = {0.3f, 0.18f, 0.09f, 0.05f};
    const float f = 1150 * v.pitch;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = float(i) / rate;
        // At pitch 1 this lies 4.6 Hz above the first partial; at half its strength the beat
        // swells without cancelling the tone.
        float s = 0.5f * decaying_sine(t, f * 1.004f, taus[0] * v.decay);
        for (int m = 0; m < 4; ++m)
            s += amplitudes[m] * decaying_sine(t, f * ratios[m], taus[m] * v.decay);
        out[i] = s + 0.7f * random.signed_uniform() * std::exp(-t / 0.002f);
    }
    return finish(out, rate);
}
