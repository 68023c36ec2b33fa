#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class Fields;
}

namespace ZeltoGameKit {

// The kit's settings asset: the kit version recorded in the project, loaded once from the application
// resource "ZeltoGameKitSettings" (assets/resources/ZeltoGameKitSettings.json, written by the build).
// Key: "version".
class ZeltoGameKitSettings {
public:
    std::string version;

    // The loaded asset, cached; empty (after an error line) while there is no such resource, in which case
    // the next call tries again.
    static std::shared_ptr<ZeltoGameKitSettings> Instance();
    static std::string_view DefaultVersion() { return "unknown"; }
    // Instance()'s version as stored, or DefaultVersion() when it is blank or there is no asset.
    static std::string Version();
    // Stores the text in Instance()'s version, in memory only; dropped when there is no asset.
    static void SetVersion(std::string version);

    void Reflect(Platform::Fields& fields);

private:
    static constexpr std::string_view ZeltoGameKitSettingsFile = "ZeltoGameKitSettings";
    static inline std::shared_ptr<ZeltoGameKitSettings> instance;
};

}  // namespace ZeltoGameKit
