#include "platform/random/SeededRandom.h"

#include <utility>

namespace Platform {

// The standard distributions are left to each C++ library, and two of them draw other numbers from the
// same engine: these are written out (as the native library draws them, so that a seed keeps its match),
// the same natively and in the browser.

// A 32-bit draw scaled into [0, range): multiply and keep the high half, drawing again in the rare case
// that the low half says the result would be biased (Lemire, 2019).
int SeededRandom::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = std::uint64_t(std::uint32_t(_engine())) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t(std::uint32_t(_engine())) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

// Two 32-bit draws as one 64-bit fraction, kept below 1.
double SeededRandom::NextDouble() {
    constexpr double TwoTo32 = 4294967296.0;
    double sum = static_cast<double>(_engine());
    sum += static_cast<double>(_engine()) * TwoTo32;
    double unit = sum / (TwoTo32 * TwoTo32);
    return unit < 1 ? unit : 1 - 0x1p-53;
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
