#pragma once

#include <span>

#include "platform/core/EnumNames.h"

namespace Platform {

// What a clip's curve drives on its transform: local position, local rotation (keys in Euler degrees),
// local scale, or the object's active flag.
enum class AnimatedProperty { Position, Rotation, Scale, Active };

inline constexpr EnumName<AnimatedProperty> AnimatedPropertyNames[] = {
    {AnimatedProperty::Position, "position"},
    {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::Scale, "scale"},
    {AnimatedProperty::Active, "active"},
};
inline std::span<const EnumName<AnimatedProperty>> EnumNames(AnimatedProperty) {
    return AnimatedPropertyNames;
}

}  // namespace Platform
