#pragma once

#include <cstdint>
#include <span>

#include "platform/core/EnumNames.h"

// Where a look of the shop is worn: one item of each slot is equipped at a time.
enum class LookSlot : std::int32_t {
    SoldierColor = 0,  // the allies' tunic, sleeves and shield
    Helmet = 1,        // the allies' helmet and its crest
    Banner = 2,        // a pennant carried on the allies' backs
    Flag = 3,          // the flag over the castle's keep
};

inline constexpr Platform::EnumName<LookSlot> LookSlotNames[] = {
    {LookSlot::SoldierColor, "SoldierColor"},
    {LookSlot::Helmet, "Helmet"},
    {LookSlot::Banner, "Banner"},
    {LookSlot::Flag, "Flag"},
};

inline std::span<const Platform::EnumName<LookSlot>> EnumNames(LookSlot) {
    return LookSlotNames;
}
