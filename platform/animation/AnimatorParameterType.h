#pragma once

#include <span>

#include "platform/core/EnumNames.h"

namespace Platform {

// The kind of value an animation parameter holds. A trigger is a bool that the transition it fires
// resets.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

inline constexpr EnumName<AnimatorParameterType> AnimatorParameterTypeNames[] = {
    {AnimatorParameterType::Float, "Float"},
    {AnimatorParameterType::Int, "Int"},
    {AnimatorParameterType::Bool, "Bool"},
    {AnimatorParameterType::Trigger, "Trigger"},
};
inline std::span<const EnumName<AnimatorParameterType>> EnumNames(AnimatorParameterType) {
    return AnimatorParameterTypeNames;
}

}  // namespace Platform
