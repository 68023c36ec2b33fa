#pragma once

namespace Platform {

// std::fmod(time, length) for a clip's length (above 0), the same float bit for bit, without the
// library's general remainder loop: the quotient is taken in double, where it and the product and the
// difference below are exact for quotients under 2^24. Larger quotients take std::fmod itself.
float ClipRemainder(float time, float length);

}  // namespace Platform
