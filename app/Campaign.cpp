/*
 * Looks up two fields in the JSON of the main scene and turns the asset references in them into
 * paths, without building the scene or opening the files they name.
 */
#include "app/Campaign.h"

#include <nlohmann/json.hpp>

#include "platform/data/AssetLibrary.h"

namespace {

constexpr const char* MainScene = "scenes/main.json";

// The first component of `type` in the scene that carries `field`; null when there is none.
const nlohmann::json* FieldOf(const nlohmann::json& scene, const std::string& type,
                              const std::string& field) {
    if (!scene.is_array()) return nullptr;
    for (const auto& object : scene) {
        if (!object.is_object() || !object.contains("components") || !object["components"].is_array())
            continue;
        for (const auto& component : object["components"]) {
            // A component of the right type that lacks the field does not end the search. The
            // pointer returned leads into `scene` and is good only as long as that document lives.
            if (component.is_object() && component.value("type", "") == type && component.contains(field))
                return &component[field];
        }
    }
    return nullptr;
}

// The path of {"asset": "path"}; empty when `value` is not of that shape.
std::string AssetPath(const nlohmann::json& value) {
    return value.is_object() && value.contains("asset") && value["asset"].is_string()
               ? value["asset"].get<std::string>()
               : std::string();
}

}  // namespace

std::optional<Campaign> Campaign::Read(const std::string& assets, std::string& error) {
    Platform::AssetLibrary library(assets);
    auto scene = library.ReadJson(MainScene, error);
    if (!scene) return std::nullopt;
    const nlohmann::json* levels = FieldOf(*scene, "GameManager", "_levels");
    const nlohmann::json* settings = FieldOf(*scene, "Services", "_gameSettings");
    if (!levels || !levels->is_array() || !settings) {
        error =
            std::string(MainScene) + ": no GameManager with a _levels list and Services with _gameSettings";
        return std::nullopt;
    }
    Campaign campaign{.levels = {}, .settings = AssetPath(*settings)};
    // An entry of another shape becomes an empty path and is not dropped, so that positions still
    // match level numbers: with a malformed second entry, the third level keeps index 2.
    for (const auto& level : *levels) campaign.levels.push_back(AssetPath(level));
    return campaign;
}
