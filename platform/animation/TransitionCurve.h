#pragma once

#include <tweeny/easing.h>

#include <span>

#include "platform/core/EnumNames.h"

namespace Platform {

// How a transition's blend moves from the source pose to the destination over its duration: evenly, or
// eased at both ends (a door that swings, rather than slides, shut).
enum class TransitionCurve { Linear, EaseInOut };

inline constexpr EnumName<TransitionCurve> TransitionCurveNames[] = {
    {TransitionCurve::Linear, "Linear"},
    {TransitionCurve::EaseInOut, "EaseInOut"},
};
inline std::span<const EnumName<TransitionCurve>> EnumNames(TransitionCurve) {
    return TransitionCurveNames;
}

// The blend weight at `progress` (0 to 1) of the transition's time.
inline float Shape(TransitionCurve curve, float progress) {
    if (curve == TransitionCurve::Linear) return progress;
    return tweeny::easing::quadraticInOut.run<float>(progress, 0.0f, 1.0f);
}

}  // namespace Platform
