#pragma once

#include <charconv>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Template.h"

namespace Platform {

class SceneObject;
class Component;

// What a field reader needs from the loader that runs it: objects by id, templates and assets by path,
// and a place to report a bad value. Implemented by the scene and asset loaders.
class FieldContext {
public:
    // Makes an asset of the requested type from its parsed file; nullptr after reporting why.
    using AssetMaker = std::function<std::shared_ptr<void>(const nlohmann::json&, FieldContext&)>;

    virtual ~FieldContext() = default;
    // The object with this id in the file being loaded, or nullptr (assets have none).
    virtual std::shared_ptr<SceneObject> FindObject(const std::string& id) = 0;
    // A template by path, loaded and checked once; nullptr after reporting why.
    virtual TemplateRef LoadTemplate(const std::string& path) = 0;
    // An asset by path and type, loaded once per path; nullptr after reporting why.
    virtual std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type,
                                            const AssetMaker& make) = 0;
    // Reports what is wrong with the value of the field being read. Readers return false after it.
    virtual void Fail(std::string_view problem) = 0;

    // Names the member being read while it lives ("_points", then "[2]", then "x"), so that a failure
    // can say where it happened: FieldPath() is then "_points[2].x".
    class FieldScope {
    public:
        FieldScope(FieldContext& context, std::string_view name)
            : _context(context), _length(context._fieldPath.size()) {
            if (!context._fieldPath.empty()) context._fieldPath += '.';
            context._fieldPath += name;
        }
        FieldScope(FieldContext& context, std::size_t index)
            : _context(context), _length(context._fieldPath.size()) {
            char digits[24];
            auto end = std::to_chars(digits, std::end(digits), index).ptr;
            context._fieldPath += '[';
            context._fieldPath.append(digits, end);
            context._fieldPath += ']';
        }
        ~FieldScope() { _context._fieldPath.resize(_length); }
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        FieldContext& _context;
        std::size_t _length;
    };
    const std::string& FieldPath() const { return _fieldPath; }

private:
    std::string _fieldPath;
};

}  // namespace Platform
