#include "random_source.h"

random_source::random_source(uint32_t seed) : state(seed ? seed : 0x9E3779B9u)
{
    // Mix weak seeds such as 1, 2, 3 so that neighbouring seeds diverge at once.
    for (int i = 0; i < 8; ++i)
        next();
}

uint32_t random_source::next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float random_source::uniform()
{
    return float(next() >> 8) / 16777216.0f;
}

float random_source::signed_uniform()
{
    return uniform() * 2.0f - 1.0f;
}
