#pragma once

#include <cmath>

namespace Platform {

// std::fmod(time, length) for a clip's length (above 0), the same float bit for bit, without the
// library's general remainder loop: the quotient is taken in double, where it and the product and the
// difference below are exact for quotients under 2^24. Larger quotients take std::fmod itself. Inline:
// every playing state takes it every frame.
//
// Two floats' quotient lies at least 2^-24 from any whole number it is not, farther than double's
// rounding reaches below 2^24: the truncated quotient is the true one, so no correction follows.
inline float ClipRemainder(float time, float length) {
    double quotient = std::trunc(static_cast<double>(time) / length);
    if (!(std::abs(quotient) < 16777216.0)) return std::fmod(time, length);  // also NaN and infinity
    double remainder = time - quotient * length;
    return std::copysign(static_cast<float>(remainder), time);  // a zero keeps the time's sign, as in fmod
}

// ClipRemainder for a time that grows from frame to frame, given `pass`, the whole passes of the clip
// that the last call found: most calls stay in that pass, and there the remainder is time - pass * length,
// the same double arithmetic as ClipRemainder's with the same quotient (so the same bits), without its
// division. A wrong pass puts that difference outside [0, length); the division then finds the pass anew.
inline float ClipRemainder(float time, float length, float& pass) {
    double within = time - static_cast<double>(pass) * length;
    if (time >= 0 && within >= 0 && within < length) return static_cast<float>(within);
    double passes = std::trunc(static_cast<double>(time) / length);
    pass = passes >= 0 && passes < 16777216.0 ? static_cast<float>(passes) : 0;
    return ClipRemainder(time, length);
}

}  // namespace Platform
