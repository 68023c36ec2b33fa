#pragma once

#include <span>

#include "platform/core/EnumNames.h"

namespace Platform {

// How a transition's condition tests its parameter: If / IfNot on a bool (If alone on a trigger),
// Greater / Less than the threshold on a float or an int, Equals / NotEqual to it on an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

inline constexpr EnumName<AnimatorConditionMode> AnimatorConditionModeNames[] = {
    {AnimatorConditionMode::If, "If"},           {AnimatorConditionMode::IfNot, "IfNot"},
    {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
    {AnimatorConditionMode::Equals, "Equals"},   {AnimatorConditionMode::NotEqual, "NotEqual"},
};
inline std::span<const EnumName<AnimatorConditionMode>> EnumNames(AnimatorConditionMode) {
    return AnimatorConditionModeNames;
}

}  // namespace Platform
