/*
 * Maps a module value to its row in a fixed table, and from there to a display name or a project
 * folder. Both lookups go through EntryOf, which answers a value outside the table with null, so
 * they never read past the array. The installed modules are found by testing each row's folder on
 * disk.
 */
#include "kit/settings/ModuleHelper.h"

#include <filesystem>
#include <string_view>

#include "platform/log/Log.h"

namespace ZeltoGameKit {
namespace {

struct ModuleEntry {
    std::string_view name;
    std::string_view folder;
};

// Indexed by the enumeration's value.
constexpr ModuleEntry Catalogue[] = {
    {"Core", "Core"},
    {"App Tracking Transparency", "AppTrackingTransparency"},
    {"Ads", "Ads"},
    {"Firebase Analytics", "Firebase"},
    {"Facebook Analytics", "Facebook"},
    {"Remote Config", "Firebase/RemoteConfig"},
    {"Messaging", "Firebase/Messaging"},
    {"Crashlytics", "Firebase/Crashlytics"},
    {"Rating", "Rating"},
    {"Offline", "Offline"},
    {"UI", "UI"},
};
// Taken from the table, so a new row widens both the range check and the installed scan.
constexpr int ModuleCount = static_cast<int>(std::size(Catalogue));

const ModuleEntry* EntryOf(Module module) {
    auto index = static_cast<int>(module);
    if (index < 0 || index >= ModuleCount) {
        Platform::Log::Error("Handled module case!");
        return nullptr;
    }
    return &Catalogue[index];
}

}  // namespace

std::string ModuleHelper::GetName(Module module) {
    auto* entry = EntryOf(module);
    return entry ? std::string(entry->name) : std::string();
}

std::string ModuleHelper::GetPath(Module module) {
    auto* entry = EntryOf(module);
    return entry ? "Assets/ZeltoGameKit/" + std::string(entry->folder) : std::string();
}

std::vector<Module> ModuleHelper::GetInstalledModules() {
    std::vector<Module> installed;
    for (int index = 0; index < ModuleCount; ++index) {
        auto module = static_cast<Module>(index);
        std::error_code error;
        // The error_code form gives false for a missing or unreadable path instead of throwing, so
        // one bad folder does not end the scan.
        if (std::filesystem::is_directory(GetPath(module), error)) installed.push_back(module);
    }
    return installed;
}

}  // namespace ZeltoGameKit
