#pragma once

#include <cstdint>
#include <span>

#include "platform/core/EnumNames.h"

// The tutorial hint kinds; NONE means no hint is active.
enum class TutorialState : std::int32_t {
    NONE = 0,
    OPEN = 1,   // open the gate: an ally is coming
    CLOSE = 2,  // close the gate: an enemy is coming
};

inline constexpr Platform::EnumName<TutorialState> TutorialStateNames[] = {
    {TutorialState::NONE, "NONE"},
    {TutorialState::OPEN, "OPEN"},
    {TutorialState::CLOSE, "CLOSE"},
};

inline std::span<const Platform::EnumName<TutorialState>> EnumNames(TutorialState) {
    return TutorialStateNames;
}
