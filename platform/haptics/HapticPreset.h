/*
 * Names a fixed set of vibration patterns and pairs each with its name as text, reachable through
 * an overload of EnumNames.
 */
#pragma once

#include <span>

#include "platform/core/EnumNames.h"

namespace Platform {

// The designed vibration patterns a device may play.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

inline constexpr EnumName<HapticPreset> HapticPresetNames[] = {
    {HapticPreset::Selection, "Selection"},     {HapticPreset::Success, "Success"},
    {HapticPreset::Warning, "Warning"},         {HapticPreset::Failure, "Failure"},
    {HapticPreset::LightImpact, "LightImpact"}, {HapticPreset::MediumImpact, "MediumImpact"},
    {HapticPreset::HeavyImpact, "HeavyImpact"}, {HapticPreset::RigidImpact, "RigidImpact"},
    {HapticPreset::SoftImpact, "SoftImpact"},
};
// The argument's value is ignored; its type alone picks this overload. The span views a constant
// with static storage, so it stays valid for the whole run.
inline std::span<const EnumName<HapticPreset>> EnumNames(HapticPreset) {
    return HapticPresetNames;
}

}  // namespace Platform
