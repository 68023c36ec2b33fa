#pragma once

#include <cstdint>
#include <random>

namespace Platform {

// A generator of its own, for code that must not disturb (or be disturbed by) the global one.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : _engine(seed) {}

    // A whole number from `minInclusive` up to but not including `maxExclusive`.
    int Next(int minInclusive, int maxExclusive);
    // A real number from 0 (included) to 1 (excluded).
    double NextDouble();
    // A real number between `min` and `max`, both included, whichever of them is the larger.
    float Range(float min, float max);

private:
    std::mt19937 _engine;
};

}  // namespace Platform
