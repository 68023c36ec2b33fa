#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/data/DataResolver.h"
#include "platform/data/Fields.h"

namespace Platform {

// The files below one assets folder, by paths relative to it ("templates/ally.json"). Templates and
// assets are loaded, checked and cached once per path; a path that leaves the folder ("..", absolute,
// or a link to a file elsewhere) is refused. Failures set `error` to one line: "no file 'x'" when the file is
// missing, otherwise a line that starts with the file that is wrong.
class AssetLibrary : public DataResolver {
public:
    explicit AssetLibrary(std::filesystem::path root) : _root(std::move(root)) {}

    const std::filesystem::path& Root() const { return _root; }
    std::optional<std::string> ReadText(const std::string& path, std::string& error) const;
    std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error) const;
    // The file parsed once and kept, until StopKeepingParsed: the start's checks and builds read the same
    // files, and parsing is most of their cost. Failures are not kept (the next read tries again).
    std::shared_ptr<const nlohmann::json> Parsed(const std::string& path, std::string& error);
    // Frees the parsed files and keeps no more: once the start is through, what is built from a file stays
    // cached as built, and a kept parse would only double it.
    void StopKeepingParsed() {
        _parsed.clear();
        _keepParsed = false;
    }

    TemplateRef LoadTemplate(const std::string& path, std::string& error) override;
    std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type,
                                    const FieldContext::AssetMaker& make, std::string& error) override;
    // An asset of a reflected type T; absent keys keep T's defaults.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path, std::string& error) {
        return std::static_pointer_cast<T>(LoadAsset(path, typeid(T), Detail::MakeAsset<T>, error));
    }

private:
    struct CachedAsset {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    bool Exists(const std::string& key) const;
    bool StaysInside(const std::string& key, const std::string& path, std::string& error) const;
    // The cache key of a path inside the folder ("a/./b.json" and "a/b.json" are one file).
    std::optional<std::string> KeyOf(const std::string& path, std::string& error) const;
    // Refuses a file that is already being loaded further up: it would name itself.
    bool EnterLoad(const std::string& key, std::string& error);

    std::filesystem::path _root;
    std::map<std::string, TemplateRef> _templates;
    std::map<std::string, CachedAsset> _assets;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> _parsed;
    bool _keepParsed = true;
    std::vector<std::string> _loading;
};

}  // namespace Platform
