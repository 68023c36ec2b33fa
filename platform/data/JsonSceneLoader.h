#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/ObjectFile.h"

namespace Platform {

// Loads scenes from the files that "build.json" of an assets folder lists by build index (a list of
// paths relative to the folder). A scene is built whole before anything of it enters the world: bad
// data is one error line naming the file, the object and the field, and the scene is refused.
class JsonSceneLoader : public SceneLoader {
public:
    // Reads the build list; nullptr after logging why.
    static std::shared_ptr<JsonSceneLoader> Open(std::shared_ptr<AssetLibrary> library);

    bool Load(int buildIndex, World& world) override;
    const std::vector<std::string>& BuildList() const { return _scenes; }
    AssetLibrary& Library() const { return *_library; }
    // The scene's objects, built and with their fields read but outside any world; empty after logging
    // why.
    std::optional<std::vector<std::shared_ptr<SceneObject>>> Build(int buildIndex);
    // Builds the scene before it is needed, to check it, and keeps what it built for its first load, which
    // then does not build it again. Null after logging why.
    const std::vector<std::shared_ptr<SceneObject>>* Check(int buildIndex);

private:
    JsonSceneLoader(std::shared_ptr<AssetLibrary> library, std::vector<std::string> scenes)
        : _library(std::move(library)), _scenes(std::move(scenes)) {}

    // The scene file at the build index, read once: a level's scene is built again for every level.
    const ObjectFile* File(int buildIndex, std::string& error);

    std::shared_ptr<AssetLibrary> _library;
    std::vector<std::string> _scenes;
    std::map<int, ObjectFile> _files;
    std::map<int, std::vector<std::shared_ptr<SceneObject>>> _checked;
};

}  // namespace Platform
