#pragma once

#include <cstdint>

// Small fixed-seed generator (xorshift32): every asset comes out the same on
// every machine, which std::mt19937's distributions do not promise.
class random_source
{
public:
    uint32_t state = 1;

    explicit random_source(uint32_t seed);

    uint32_t next();
    float uniform();        // [0, 1)
    float signed_uniform(); // [-1, 1)
};
