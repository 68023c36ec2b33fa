#include "platform/random/SeededRandom.h"

#include <utility>

namespace Platform {

int SeededRandom::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
}

double SeededRandom::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_engine);
}

float SeededRandom::Range(float min, float max) {
    // Reversed bounds still span the range between them.
    if (max < min) std::swap(min, max);
    if (max == min) return min;
    // Scaled from a closed [0, 1] draw so that both bounds can come out.
    double unit =
        static_cast<double>(_engine() - std::mt19937::min()) / (std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(min + (max - min) * unit);
}

}  // namespace Platform
