#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/DataResolver.h"

namespace Platform {

class Fields;
class SceneObject;

// A scene or template file, parsed and checked for structure: a list of objects with their
// properties, parents and typed components. Build makes the objects from it as many times as needed.
class ObjectFile {
public:
    // One object as the file writes it.
    struct Spec {
        std::string id;
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position{0};
        glm::vec3 rotation{0};              // Euler degrees
        glm::quat orientation{1, 0, 0, 0};  // the same rotation, turned into a quaternion once
        glm::vec3 scale{1};
        std::string parent;
        std::vector<nlohmann::json> components;
        int parentIndex = -1;

        void Reflect(Fields& fields);
    };

    // Checks the structure of `data` read from `path`: ids present and unique, parents that exist and
    // form no cycle, components of known types. Empty after setting `error` to one line.
    static std::optional<ObjectFile> Parse(const nlohmann::json& data, std::string path, std::string& error);

    const std::string& Path() const { return _path; }
    const std::vector<Spec>& Objects() const { return _objects; }

    // Makes every object in file order, with parents and components, then reads the components'
    // fields (refs resolve to these objects; templates and assets come from `resolver`). The objects
    // belong to no scene yet. False after setting `error` to one line; nothing is kept then.
    bool Build(DataResolver& resolver, std::vector<std::shared_ptr<SceneObject>>& objects,
               std::string& error) const;

private:
    ObjectFile(std::string path, std::vector<Spec> objects, std::unordered_map<std::string, int> indexById)
        : _path(std::move(path)), _objects(std::move(objects)), _indexById(std::move(indexById)) {}

    std::string _path;
    std::vector<Spec> _objects;
    std::unordered_map<std::string, int> _indexById;  // what refs name, found once for every build
};

}  // namespace Platform
