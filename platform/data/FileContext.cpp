/*
 * Serves the lookups a field reader makes while one data file is read, and turns the first refused
 * value into a single error line. Objects come from the table lent through SetObjects, templates
 * and assets from the resolver, whose error text is passed on to Fail. SetObject has to run before
 * each object is read, or a failure would name the previous one.
 */
#include "platform/data/FileContext.h"

#include <fmt/format.h>

#include "platform/data/JsonText.h"

namespace Platform {

void FileContext::SetObject(std::string id, std::string type) {
    _object = std::move(id);
    _type = std::move(type);
}

std::shared_ptr<SceneObject> FileContext::FindObject(const std::string& id) {
    if (!_ids || !_objects) return nullptr;
    auto found = _ids->find(id);
    return found == _ids->end() ? nullptr : (*_objects)[found->second];
}

TemplateRef FileContext::LoadTemplate(const std::string& path) {
    if (!_resolver) return Fail("no templates may be named here"), nullptr;
    std::string error;
    auto loaded = _resolver->LoadTemplate(path, error);
    if (!loaded) Fail(error);
    return loaded;
}

std::shared_ptr<void> FileContext::LoadAsset(const std::string& path, std::type_index type,
                                             const AssetMaker& make) {
    if (!_resolver) return Fail("no assets may be named here"), nullptr;
    std::string error;
    auto loaded = _resolver->LoadAsset(path, type, make, error);
    if (!loaded) Fail(error);
    return loaded;
}

void FileContext::Fail(std::string_view problem) {
    // Later failures are dropped, so the first message stands.
    if (Failed()) return;
    // Ids and keys come from the file: what is echoed of them is cut short.
    std::string where = _path;
    if (!_object.empty()) where += fmt::format(": object '{}'", JsonText::Echo(_object));
    if (!_type.empty()) where += fmt::format(" ({})", _type);
    // With an object this gives "a.json: object 'p1' (Mover), field 'Mover.speed': ..."; without
    // one, "a.json: field 'speed': ...".
    if (!FieldPath().empty())
        where += fmt::format("{} field '{}'", _object.empty() ? ":" : ",", JsonText::Echo(FieldPath()));
    _error = fmt::format("{}: {}", where, problem);
}

std::string FileContext::Error() const {
    return Failed() ? _error : _path + ": a value was refused";
}

}  // namespace Platform
