/*
 * Fixes the number of each gate state and pairs it with a text name, which EnumNames returns as a
 * span.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/EnumNames.h"

// The gate's state as read back from its animation controller.
enum class GateState : std::int32_t {
    Open = 0,
    Opening = 1,
    Close = 2,
    Closing = 3,
};

inline constexpr Platform::EnumName<GateState> GateStateNames[] = {
    {GateState::Open, "Open"},
    {GateState::Opening, "Opening"},
    {GateState::Close, "Close"},
    {GateState::Closing, "Closing"},
};

// The argument only selects the overload by type; its value is ignored.
inline std::span<const Platform::EnumName<GateState>> EnumNames(GateState) {
    return GateStateNames;
}
