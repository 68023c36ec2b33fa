#pragma once

#include <cstdint>
#include <span>

#include "platform/core/EnumNames.h"

// How a soldier moves: straight ahead, to its formation place, or after its melee target.
enum class MovementMode : std::int32_t {
    TowardGate = 0,
    Formation = 1,
    MeleeAttack = 2,
};

inline constexpr Platform::EnumName<MovementMode> MovementModeNames[] = {
    {MovementMode::TowardGate, "TowardGate"},
    {MovementMode::Formation, "Formation"},
    {MovementMode::MeleeAttack, "MeleeAttack"},
};

inline std::span<const Platform::EnumName<MovementMode>> EnumNames(MovementMode) {
    return MovementModeNames;
}
