#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Platform {
class Fields;
}

namespace ZeltoGameKit {

// The kit's settings asset: the kit version recorded in the project, loaded once from the application
// resource "ZeltoGameKitSettings". The build writes that resource into its own folder, beside the binary
// (resources/ZeltoGameKitSettings.json there); where that folder is absent (a packaged game, the web page)
// it is looked up among the assets' resources like any other. Key: "version".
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
    // Saves the asset in the editor. The running game has no editor and its resources are read-only, so
    // here the version stays in memory and nothing is written.
    void WriteSettingsToFile() const {}

    void Reflect(Platform::Fields& fields);

private:
    // Where the editor stores the asset in a project.
    static constexpr std::string_view ZeltoGameKitSettingsResDir = "Assets/ZeltoGameKit/Core/Resources";
    static constexpr std::string_view ZeltoGameKitSettingsFile = "ZeltoGameKitSettings";
    static constexpr std::string_view ZeltoGameKitSettingsFileExtension = ".asset";
    static inline std::shared_ptr<ZeltoGameKitSettings> instance;
};

}  // namespace ZeltoGameKit
