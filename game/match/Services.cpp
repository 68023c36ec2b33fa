/*
 * Keeps lookups usable when the scene lacks its settings: the fallback logs an error and still
 * returns a reference.
 */
#include "game/match/Services.h"

#include <string>

#include "game/match/GameSettings.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"

void Services::Reflect(Platform::Fields& fields) {
    fields.Add("_gameSettings", _gameSettings);
}

const ::GameSettings& Services::SettingsOrDefaults() {
    auto services = Instance();
    if (services && services->GameSettings()) return *services->GameSettings();
    Platform::Log::Error("Missing GameSettings asset");
    // Static, so the returned reference outlives the call; each later miss logs again but shares
    // this object.
    static const ::GameSettings defaults;
    return defaults;
}

void Services::ReportMissing(std::string_view name) {
    Platform::Log::Error("Missing expected " + std::string(name) + " component");
}
