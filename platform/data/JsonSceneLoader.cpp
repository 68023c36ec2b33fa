/*
 * Turns a build index into a scene of live objects, working from the list of paths in the build
 * file. Open reads and checks that list; Build gets the parsed scene file through File and makes a
 * fresh set of objects from it. Load puts such a set into the world, taking the one Check left
 * behind if there is one. Both maps are keyed by build index: one keeps parsed files for reuse,
 * the other finished objects for a single load.
 */
#include "platform/data/JsonSceneLoader.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/DataLimits.h"
#include "platform/data/ObjectFile.h"
#include "platform/log/Log.h"

namespace Platform {
namespace {
constexpr const char* BuildListFile = "build.json";
}

std::shared_ptr<JsonSceneLoader> JsonSceneLoader::Open(std::shared_ptr<AssetLibrary> library) {
    std::string error;
    auto data = library->ReadJson(BuildListFile, error);
    if (!data) {
        // An error that already opens with the file name is logged as it is; otherwise the
        // library's root folder is added, to show where the list was looked for.
        Log::Error(error.starts_with(BuildListFile)
                       ? error
                       : fmt::format("{} in '{}'", error, library->Root().string()));
        return nullptr;
    }
    if (!data->is_array()) {
        Log::Error(
            fmt::format("{}: expected a list of scene paths, found {}", BuildListFile, data->type_name()));
        return nullptr;
    }
    if (data->size() > DataLimits::MaxScenes) {
        Log::Error(fmt::format("{}: {} scenes are more than the limit of {}", BuildListFile, data->size(),
                               DataLimits::MaxScenes));
        return nullptr;
    }
    std::vector<std::string> scenes;
    for (std::size_t i = 0; i < data->size(); ++i) {
        const auto& entry = (*data)[i];
        if (!entry.is_string()) {
            Log::Error(fmt::format("{}: build index {}: expected a path, found {}", BuildListFile, i,
                                   entry.type_name()));
            return nullptr;
        }
        scenes.push_back(entry.get<std::string>());
    }
    return std::shared_ptr<JsonSceneLoader>(new JsonSceneLoader(std::move(library), std::move(scenes)));
}

std::optional<std::vector<std::shared_ptr<SceneObject>>> JsonSceneLoader::Build(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= _scenes.size()) {
        Log::Error(fmt::format("{}: no scene at build index {}", BuildListFile, buildIndex));
        return std::nullopt;
    }
    const std::string& path = _scenes[buildIndex];
    std::string error;
    std::vector<std::shared_ptr<SceneObject>> objects;
    const ObjectFile* file = File(buildIndex, error);
    if (file && file->Build(*_library, objects, error)) return objects;
    // A missing or refused path is the build list's fault; anything else, the scene file's.
    Log::Error(error.starts_with(path)
                   ? error
                   : fmt::format("{}: build index {}: {}", BuildListFile, buildIndex, error));
    return std::nullopt;
}

const ObjectFile* JsonSceneLoader::File(int buildIndex, std::string& error) {
    if (auto read = _files.find(buildIndex); read != _files.end()) return &read->second;
    const std::string& path = _scenes[buildIndex];
    auto data = _library->Parsed(path, error);
    auto file = data ? ObjectFile::Parse(*data, path, error) : std::nullopt;
    // A failure is not remembered, so the next call for this index asks the library again.
    if (!file) return nullptr;
    // A std::map does not move its entries, so the returned pointer stays good while other scenes
    // are added.
    return &_files.emplace(buildIndex, std::move(*file)).first->second;
}

const std::vector<std::shared_ptr<SceneObject>>* JsonSceneLoader::Check(int buildIndex) {
    auto objects = Build(buildIndex);
    if (!objects) return nullptr;
    // Checking an index again replaces the objects built before; the returned pointer holds until
    // Load takes the entry.
    return &(_checked[buildIndex] = std::move(*objects));
}

bool JsonSceneLoader::Load(int buildIndex, World& world) {
    std::optional<std::vector<std::shared_ptr<SceneObject>>> objects;
    if (auto checked = _checked.find(buildIndex); checked != _checked.end()) {
        // These objects now go to a scene, so the entry is removed: loading the index again must
        // build new ones, not share them.
        objects = std::move(checked->second);
        _checked.erase(checked);
    } else {
        objects = Build(buildIndex);
    }
    if (!objects) return false;
    // The scene is named after its file without folder or extension: "scenes/Level1.json" gives
    // "Level1".
    Scene& scene = world.AddScene(std::filesystem::path(_scenes[buildIndex]).stem().string(), buildIndex);
    std::vector<SceneObject*> live;
    for (auto& object : *objects) {
        live.push_back(object.get());
        scene.Adopt(object);
    }
    // Runs once the scene has adopted every object, so none goes live while others are still
    // outside it.
    world.MakeLive(live);
    return true;
}

}  // namespace Platform
