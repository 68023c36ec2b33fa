#include "platform/animation/ClipRemainder.h"

#include <cmath>

namespace Platform {

// Two floats' quotient lies at least 2^-24 from any whole number it is not, farther than double's
// rounding reaches below 2^24: the truncated quotient is the true one, so no correction follows.
float ClipRemainder(float time, float length) {
    double quotient = std::trunc(static_cast<double>(time) / length);
    if (!(std::abs(quotient) < 16777216.0)) return std::fmod(time, length);  // also NaN and infinity
    double remainder = time - quotient * length;
    return std::copysign(static_cast<float>(remainder), time);  // a zero keeps the time's sign, as in fmod
}

}  // namespace Platform
