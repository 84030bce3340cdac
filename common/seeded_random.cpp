#include "common/seeded_random.h"

void seeded_random::reseed(uint64_t seed)
{
    // Seeds that differ in one bit give unrelated sequences: the first draw
    // already mixes the whole state.
    state = seed ^ 0x9e3779b97f4a7c15ULL;
}

uint64_t seeded_random::next()
{
    state += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double seeded_random::unit()
{
    // The top 53 bits fill a double's mantissa exactly.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double seeded_random::uniform(double lo, double hi)
{
    return lo + (hi - lo) * unit();
}

bool seeded_random::chance(double p)
{
    return unit() < p;
}
