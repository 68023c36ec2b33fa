/*
 * Ties each curve's enum value to its text and to a tweeny easing, so that data can name a curve
 * and code can turn it into the Ease a tween takes.
 */
#pragma once

#include <span>

#include "platform/core/EnumNames.h"
#include "platform/tween/Ease.h"

namespace Platform {

// A timing curve by name, for scene data that chooses how a tween moves (`"_curve": "CubicIn"`).
enum class EaseCurve {
    Linear,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut
};

// A new curve needs a row here and a case in EaseOf; without the case it would run as linear.
inline constexpr EnumName<EaseCurve> EaseCurveNames[] = {
    {EaseCurve::Linear, "Linear"},
    {EaseCurve::QuadraticIn, "QuadraticIn"},
    {EaseCurve::QuadraticOut, "QuadraticOut"},
    {EaseCurve::QuadraticInOut, "QuadraticInOut"},
    {EaseCurve::CubicIn, "CubicIn"},
    {EaseCurve::CubicOut, "CubicOut"},
    {EaseCurve::CubicInOut, "CubicInOut"},
    {EaseCurve::BackIn, "BackIn"},
    {EaseCurve::BackOut, "BackOut"},
};
// The argument's value is not read: its type alone picks this overload.
inline std::span<const EnumName<EaseCurve>> EnumNames(EaseCurve) {
    return EaseCurveNames;
}

// Tweeny's easing of that name.
constexpr Ease EaseOf(EaseCurve curve) {
    using easing = tweeny::easing;
    switch (curve) {
        case EaseCurve::Linear:
            // Each easing is an object of its own type, which Ease's implicit constructor turns
            // into a function pointer.
            return easing::linear;
        case EaseCurve::QuadraticIn:
            return easing::quadraticIn;
        case EaseCurve::QuadraticOut:
            return easing::quadraticOut;
        case EaseCurve::QuadraticInOut:
            return easing::quadraticInOut;
        case EaseCurve::CubicIn:
            return easing::cubicIn;
        case EaseCurve::CubicOut:
            return easing::cubicOut;
        case EaseCurve::CubicInOut:
            return easing::cubicInOut;
        case EaseCurve::BackIn:
            return easing::backIn;
        case EaseCurve::BackOut:
            return easing::backOut;
    }
    // Reached only by a value outside the listed ones, such as a cast integer.
    return easing::linear;
}

}  // namespace Platform
