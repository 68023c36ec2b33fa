/*
 * Keeps one settings object for the whole process and answers version queries from it. Version and
 * SetVersion both go through Instance, which loads on first use and then hands out the same shared
 * object, so a version set in one place is seen by everyone holding it.
 */
#include "kit/settings/ZeltoGameKitSettings.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/data/AppResources.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"

namespace ZeltoGameKit {
namespace {
bool IsBlank(std::string_view text) {
    // Empty text has no such character either, so it counts as blank.
    return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

// The build folder holds the resource as the build wrote it, in the same layout as the assets folder.
std::string ResourcePath(std::string_view name) {
    return fmt::format("resources/{}.json", name);
}

bool BuiltBesideThis(std::string_view name) {
    // With an error_code, a folder that is absent or unreadable gives false instead of an
    // exception.
    std::error_code ignored;
    return std::filesystem::is_regular_file(std::filesystem::path(GATEHOLD_BUILD_FOLDER) / ResourcePath(name),
                                            ignored);
}

std::shared_ptr<ZeltoGameKitSettings> LoadFromBuild(std::string_view name) {
    std::string error;
    auto settings =
        Platform::AssetLibrary(GATEHOLD_BUILD_FOLDER).Load<ZeltoGameKitSettings>(ResourcePath(name), error);
    if (!settings) Platform::Log::Error(fmt::format("Cannot load resource '{}': {}", name, error));
    return settings;
}
}  // namespace

std::shared_ptr<ZeltoGameKitSettings> ZeltoGameKitSettings::Instance() {
    if (!instance) {
        // The build file is chosen by its existence alone: if it exists but fails to load,
        // AppResources is not tried and instance stays null.
        instance = BuiltBesideThis(ZeltoGameKitSettingsFile)
                       ? LoadFromBuild(ZeltoGameKitSettingsFile)
                       : Platform::AppResources::Load<ZeltoGameKitSettings>(ZeltoGameKitSettingsFile);
    }
    return instance;
}

std::string ZeltoGameKitSettings::Version() {
    auto settings = Instance();
    if (!settings || IsBlank(settings->version)) return std::string(DefaultVersion());
    return settings->version;
}

void ZeltoGameKitSettings::SetVersion(std::string version) {
    if (auto settings = Instance()) settings->version = std::move(version);
}

void ZeltoGameKitSettings::Reflect(Platform::Fields& fields) {
    fields.Add("version", version);
}

}  // namespace ZeltoGameKit
