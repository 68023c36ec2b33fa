#pragma once

#include <span>

#include "platform/core/EnumNames.h"

namespace Platform {

// Where a label's text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline constexpr EnumName<TextAlignment> TextAlignmentNames[] = {
    {TextAlignment::UpperLeft, "UpperLeft"},       {TextAlignment::UpperCenter, "UpperCenter"},
    {TextAlignment::UpperRight, "UpperRight"},     {TextAlignment::MiddleLeft, "MiddleLeft"},
    {TextAlignment::MiddleCenter, "MiddleCenter"}, {TextAlignment::MiddleRight, "MiddleRight"},
    {TextAlignment::LowerLeft, "LowerLeft"},       {TextAlignment::LowerCenter, "LowerCenter"},
    {TextAlignment::LowerRight, "LowerRight"},
};
inline std::span<const EnumName<TextAlignment>> EnumNames(TextAlignment) {
    return TextAlignmentNames;
}

// The fractions of the free space left of and below the text: 0 hugs the left (bottom) edge, 1 the right
// (top).
inline float HorizontalPlacement(TextAlignment alignment) {
    return static_cast<int>(alignment) % 3 * 0.5f;
}
inline float VerticalPlacement(TextAlignment alignment) {
    return 1 - static_cast<int>(alignment) / 3 * 0.5f;
}

}  // namespace Platform
