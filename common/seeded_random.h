#pragma once
// A small random source that a match owns, so that everything drawn from it
// (bot reactions, aim errors, choices) repeats exactly for the same seed on
// every machine. The C library's rand() and the standard distributions are
// not used: their sequences differ between library versions.

#include <cstdint>

class seeded_random {
public:
    uint64_t state = 0x853c49e6748fea9bULL;

    seeded_random() = default;
    explicit seeded_random(uint64_t seed) { reseed(seed); }

    void reseed(uint64_t seed);
    // 64 well-mixed bits (splitmix64).
    uint64_t next();
    // Uniform in [0, 1).
    double unit();
    // Uniform in [lo, hi).
    double uniform(double lo, double hi);
    // True with probability p (p <= 0 never, p >= 1 always).
    bool chance(double p);
};
