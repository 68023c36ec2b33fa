#pragma once

#include <cstring>

namespace Platform {

// Whether two values hold the same bits: a whole-value compare, much cheaper than float by float, for
// code that asks every frame whether a pose or a value is still the one it saw. A value made again from
// the same inputs is the same bits; only -0 against +0 (and NaN against itself) read differently than
// with ==.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace Platform
