/*
 * Turns parsed JSON into a template and clones that template into scenes. Load parses the data,
 * finds the single root and runs one trial build, whose lasting result is the set of templates and
 * assets it pulled through Dependencies. Sealing then cuts the link to the resolver, and later
 * builds are answered from those maps alone. Load hands its errors back to the caller, while Build
 * logs them and returns null.
 */
#include "platform/data/JsonTemplate.h"

#include <fmt/format.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace Platform {
namespace {

// The index of the one object without a parent; -1 after setting `error`.
int FindRoot(const ObjectFile& file, std::string& error) {
    int root = -1;
    const auto& objects = file.Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].parentIndex >= 0) continue;
        // A second root is refused at once. With roots at indices 0 and 2, object 2 is reported
        // and object 0 is named as the root.
        if (root >= 0) {
            error = fmt::format("{}: object '{}', field 'parent': a template has one root, and it is '{}'",
                                file.Path(), objects[i].id, objects[root].id);
            return -1;
        }
        root = static_cast<int>(i);
    }
    // Only an empty list gets here without a root: if every object had a parent there would be a
    // cycle, which Parse refuses.
    if (root < 0) error = fmt::format("{}: a template needs at least one object", file.Path());
    return root;
}

}  // namespace

std::shared_ptr<const JsonTemplate> JsonTemplate::Load(std::string path, const nlohmann::json& data,
                                                       DataResolver& resolver, std::string& error) {
    auto file = ObjectFile::Parse(data, std::move(path), error);
    if (!file) return nullptr;
    int root = FindRoot(*file, error);
    if (root < 0) return nullptr;
    auto dependencies = std::make_unique<Dependencies>(&resolver);
    // The trial objects are dropped on return; they exist to check the component fields and fill
    // the dependency maps.
    std::vector<std::shared_ptr<SceneObject>> trial;
    if (!file->Build(*dependencies, trial, error)) return nullptr;
    // This must follow the trial build, which still needs the resolver. The resolver is held as a
    // plain pointer, so nothing may reach it once Load has returned.
    dependencies->Seal();
    return std::shared_ptr<const JsonTemplate>(
        new JsonTemplate(std::move(*file), root, std::move(dependencies)));
}

std::shared_ptr<SceneObject> JsonTemplate::Build(Scene& scene, glm::vec3 position, glm::quat rotation) const {
    std::vector<std::shared_ptr<SceneObject>> objects;
    std::string error;
    if (!_file.Build(*_dependencies, objects, error)) {
        Log::Error(error);
        return nullptr;
    }
    auto root = objects[_root];
    // The caller's position and rotation replace those the file gives the root; its scale stays as
    // written.
    root->Transform().SetLocalPosition(position);
    root->Transform().SetLocalRotation(rotation);
    // Adoption comes last, so a failed build leaves the scene untouched.
    for (auto& object : objects) scene.Adopt(object);
    return root;
}

TemplateRef JsonTemplate::Dependencies::LoadTemplate(const std::string& path, std::string& error) {
    if (auto found = _templates.find(path); found != _templates.end()) return found->second;
    if (!_source)
        return error = fmt::format("'{}' was not named when the template was checked", path), nullptr;
    auto loaded = _source->LoadTemplate(path, error);
    // Failures are not stored, so the map never hands out a null template.
    if (loaded) _templates.emplace(path, loaded);
    return loaded;
}

std::shared_ptr<void> JsonTemplate::Dependencies::LoadAsset(const std::string& path, std::type_index type,
                                                            const FieldContext::AssetMaker& make,
                                                            std::string& error) {
    // The type is part of the key: one path asked for as two types gives two entries.
    auto key = std::make_pair(path, type);
    if (auto found = _assets.find(key); found != _assets.end()) return found->second;
    if (!_source)
        return error = fmt::format("'{}' was not named when the template was checked", path), nullptr;
    auto loaded = _source->LoadAsset(path, type, make, error);
    if (loaded) _assets.emplace(key, loaded);
    return loaded;
}

}  // namespace Platform
