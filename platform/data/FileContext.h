#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/DataResolver.h"
#include "platform/data/FieldContext.h"

namespace Platform {

// The field context of one data file (a scene, a template or an asset). It keeps the first failure as
// the error line, naming the file, the object being read (when there is one) and the field path.
class FileContext : public FieldContext {
public:
    using IndexById = std::unordered_map<std::string, int>;
    using Objects = std::vector<std::shared_ptr<SceneObject>>;

    // `resolver` may be null where data may name no other file.
    FileContext(std::string path, DataResolver* resolver) : _path(std::move(path)), _resolver(resolver) {}

    // The objects that refs in this file resolve to: each id's place in `objects`.
    void SetObjects(const IndexById* ids, const Objects* objects) {
        _ids = ids;
        _objects = objects;
    }
    // Failures name this object, and the component type when there is one, until the next call.
    void SetObject(std::string id, std::string type = {});

    std::shared_ptr<SceneObject> FindObject(const std::string& id) override;
    TemplateRef LoadTemplate(const std::string& path) override;
    std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type,
                                    const AssetMaker& make) override;
    void Fail(std::string_view problem) override;

    bool Failed() const { return !_error.empty(); }
    // The first failure as one line; a generic line when a reader refused a value without saying why.
    std::string Error() const;

private:
    std::string _path;
    DataResolver* _resolver;
    const IndexById* _ids = nullptr;
    const Objects* _objects = nullptr;
    std::string _object;
    std::string _type;
    std::string _error;
};

}  // namespace Platform
