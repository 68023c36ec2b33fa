#pragma once

#include <cstddef>

namespace Platform {

// How much of everything data may ask for. Each count read from a file is refused above its limit, with
// a line naming the file and the field, before anything is made from it: memory stays bounded whatever
// the files say. The limits are far above what any real asset comes near (the largest file is some
// 40 KB, the longest list some 120 items, the longest text some 70 characters).
struct DataLimits {
    static constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024;
    static constexpr std::size_t MaxListItems = 10000;
    static constexpr std::size_t MaxTextBytes = 4096;
    static constexpr std::size_t MaxObjectsPerFile = 10000;
    static constexpr std::size_t MaxComponentsPerObject = 64;
    static constexpr std::size_t MaxScenes = 64;
    // Of any number with a fraction (a radius, a position, a speed): far beyond any world's size, and far
    // below the magnitudes at which sums and squares of them overflow to infinity.
    static constexpr double MaxMagnitude = 1e9;
};

}  // namespace Platform
