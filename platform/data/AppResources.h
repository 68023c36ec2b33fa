#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/AssetLibrary.h"

namespace Platform {

// Application resources by name: "Json/leaderboard" is the file <assets>/resources/Json/leaderboard.json.
// A missing or bad resource is an error line and an empty result.
class AppResources {
public:
    // The assets folder whose "resources" folder is searched (default: "assets"); forgets loaded assets.
    static void SetAssetsRoot(const std::filesystem::path& assetsRoot);

    static std::optional<std::string> LoadText(std::string_view name);
    // A reflected asset (absent keys keep T's defaults), loaded once per name.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        std::string error;
        auto asset = Library().Load<T>(PathOf(name), error);
        if (!asset) Fail(name, error);
        return asset;
    }

private:
    static AssetLibrary& Library();
    static std::string PathOf(std::string_view name);
    static void Fail(std::string_view name, const std::string& error);
};

}  // namespace Platform
