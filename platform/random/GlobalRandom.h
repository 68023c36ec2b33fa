#pragma once

#include <cstdint>

namespace Platform {

// The one global generator. Every draw is reproducible from its seed (`--seed`).
class GlobalRandom {
public:
    static void Seed(std::uint32_t seed);
    // A whole number from `minInclusive` up to but not including `maxExclusive` (`minInclusive` when the
    // range is empty).
    static int Range(int minInclusive, int maxExclusive);
    // A real number from `min` to `max`, both included.
    static float Range(float min, float max);
    // A real number from 0 to 1, both included.
    static float Value();
};

}  // namespace Platform
