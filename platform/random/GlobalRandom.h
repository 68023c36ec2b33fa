#pragma once

#include <cstdint>

#include "platform/random/SeededRandom.h"

namespace Platform {

// The one global generator. Every draw is reproducible from its seed (`--seed`).
class GlobalRandom {
public:
    static void Seed(std::uint32_t seed);
    // Whether the run was given its seed explicitly (`--seed`), and so must reproduce even the draws that
    // ordinary runs make afresh. False until set.
    static void SetSeedGiven(bool given);
    static bool SeedGiven();
    // A new generator of its own, which never draws from the global one: seeded from the given seed (and
    // how many came before it since) so that the run reproduces, and from the system's entropy source
    // otherwise, so that each run differs.
    static SeededRandom NewGenerator();
    // A whole number from `minInclusive` up to but not including `maxExclusive` (`minInclusive` when the
    // range is empty).
    static int Range(int minInclusive, int maxExclusive);
    // A real number between `min` and `max`, both included, whichever of them is the larger.
    static float Range(float min, float max);
    // A real number from 0 to 1, both included.
    static float Value();
};

}  // namespace Platform
