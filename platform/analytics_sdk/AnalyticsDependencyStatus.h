#pragma once

#include <span>

#include "platform/core/EnumNames.h"

namespace Platform {

// The result of the SDK's dependency check. Only Available means the SDK may be used.
enum class AnalyticsDependencyStatus { Available, UnavailableNoDataFolder, UnavailableStorage };

inline constexpr EnumName<AnalyticsDependencyStatus> AnalyticsDependencyStatusNames[] = {
    {AnalyticsDependencyStatus::Available, "Available"},
    {AnalyticsDependencyStatus::UnavailableNoDataFolder, "UnavailableNoDataFolder"},
    {AnalyticsDependencyStatus::UnavailableStorage, "UnavailableStorage"},
};
inline std::span<const EnumName<AnalyticsDependencyStatus>> EnumNames(AnalyticsDependencyStatus) {
    return AnalyticsDependencyStatusNames;
}

}  // namespace Platform
