#include "kit/settings/ZeltoGameKitSettings.h"

#include "platform/data/AppResources.h"
#include "platform/data/Fields.h"

namespace ZeltoGameKit {
namespace {
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }
}  // namespace

std::shared_ptr<ZeltoGameKitSettings> ZeltoGameKitSettings::Instance() {
    if (!instance) instance = Platform::AppResources::Load<ZeltoGameKitSettings>(ZeltoGameKitSettingsFile);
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

void ZeltoGameKitSettings::Reflect(Platform::Fields& fields) { fields.Add("version", version); }

}  // namespace ZeltoGameKit
