#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "platform/core/Template.h"
#include "platform/data/DataResolver.h"
#include "platform/data/ObjectFile.h"

namespace Platform {

// A template read from a file (same format as a scene): parsed and checked once, then built again
// from the parsed data at every clone. Its one object without a parent is the root. Refs between its
// objects point, in each clone, at that clone's own objects.
class JsonTemplate : public Template {
public:
    // Parses and checks `data` (by building it once, unattached); the templates and assets it names
    // come from `resolver` and are kept with it. Nullptr after setting `error` to one line.
    static std::shared_ptr<const JsonTemplate> Load(std::string path, const nlohmann::json& data,
                                                    DataResolver& resolver, std::string& error);

    const std::string& Path() const override { return _file.Path(); }
    std::shared_ptr<SceneObject> Build(Scene& scene, glm::vec3 position, glm::quat rotation) const override;

private:
    // What the template named when it was checked, handed out again at every build.
    class Dependencies : public DataResolver {
    public:
        explicit Dependencies(DataResolver* source) : _source(source) {}
        void Seal() { _source = nullptr; }
        TemplateRef LoadTemplate(const std::string& path, std::string& error) override;
        std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type,
                                        const FieldContext::AssetMaker& make, std::string& error) override;

    private:
        DataResolver* _source;
        std::map<std::string, TemplateRef> _templates;
        std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> _assets;
    };

    JsonTemplate(ObjectFile file, int root, std::unique_ptr<Dependencies> dependencies)
        : _file(std::move(file)), _root(root), _dependencies(std::move(dependencies)) {}

    ObjectFile _file;
    int _root;
    std::unique_ptr<Dependencies> _dependencies;
};

}  // namespace Platform
