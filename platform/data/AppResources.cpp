/*
 * Maps resource names to JSON files through one process-wide AssetLibrary, and logs failures so
 * that callers just test for an empty result.
 */
#include "platform/data/AppResources.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace Platform {
namespace {
std::unique_ptr<AssetLibrary>& TheLibrary() {
    // Built on first use; returned as a reference to the pointer so that SetAssetsRoot can replace
    // the library.
    static auto library = std::make_unique<AssetLibrary>("assets");
    return library;
}
}  // namespace

void AppResources::SetAssetsRoot(const std::filesystem::path& assetsRoot) {
    // Drops the old caches, while assets still held by callers live on.
    TheLibrary() = std::make_unique<AssetLibrary>(assetsRoot);
}

AssetLibrary& AppResources::Library() {
    return *TheLibrary();
}

std::string AppResources::PathOf(std::string_view name) {
    return fmt::format("resources/{}.json", name);
}

void AppResources::Fail(std::string_view name, const std::string& error) {
    Log::Error(fmt::format("Cannot load resource '{}': {}", name, error));
}

std::optional<std::string> AppResources::LoadText(std::string_view name) {
    std::string error;
    auto text = Library().ReadText(PathOf(name), error);
    if (!text) Fail(name, error);
    return text;
}

}  // namespace Platform
