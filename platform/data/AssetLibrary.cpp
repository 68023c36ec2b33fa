/*
 * Turns paths into text, parsed JSON, templates and assets. A load makes the path a key, looks in
 * the cache, and only then reads, parses and builds. Building may call back into the library for
 * the files that the data names, so loads nest, and _loading holds the chain of those still open.
 * Only successes are cached; after a failure the next request starts afresh.
 */
#include "platform/data/AssetLibrary.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>

#include "platform/data/DataLimits.h"
#include "platform/data/FileContext.h"
#include "platform/data/JsonTemplate.h"
#include "platform/data/JsonText.h"

namespace Platform {

std::optional<std::string> AssetLibrary::KeyOf(const std::string& path, std::string& error) const {
    std::filesystem::path relative(path);
    // Tests for any root, not just an absolute path: on Windows "C:x" is relative yet names a
    // drive, and joining it to _root could drop the root.
    bool inside = !path.empty() && !relative.has_root_path();
    // Any ".." is refused, even in "a/../b.json", which would end up inside.
    for (auto& part : relative) inside = inside && part != "..";
    if (!inside) {
        error = fmt::format("path '{}' must be relative and stay inside the assets folder", path);
        return std::nullopt;
    }
    return relative.lexically_normal().generic_string();
}

// The textual check above cannot see links: the file a link inside the folder resolves to must be inside
// it too.
bool AssetLibrary::StaysInside(const std::string& key, const std::string& path, std::string& error) const {
    std::error_code ignored;
    // The weak form accepts a path whose end does not exist, so a missing file passes here and
    // gets its "no file" message from ReadText.
    auto root = std::filesystem::weakly_canonical(_root, ignored);
    auto file = std::filesystem::weakly_canonical(_root / key, ignored);
    // Compares whole path parts, not characters: with the root /data/assets, the file
    // /data/assets2/x differs at the second name and is refused.
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // A root with a trailing separator may end in an empty part, which the file's path lacks.
    if (rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty())) return true;
    error = fmt::format("path '{}' leads outside the assets folder through a link", path);
    return false;
}

bool AssetLibrary::Exists(const std::string& key) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(_root / key, ignored);
}

std::optional<std::string> AssetLibrary::ReadText(const std::string& path, std::string& error) const {
    auto key = KeyOf(path, error);
    if (!key || !StaysInside(*key, path, error)) return std::nullopt;
    if (!Exists(*key)) {
        error = fmt::format("no file '{}'", path);
        return std::nullopt;
    }
    // Never more than the size asked here is read, should the file grow meanwhile.
    std::error_code unknown;
    auto size = std::filesystem::file_size(_root / *key, unknown);
    // Checked before the buffer is made; a file of exactly 4194304 bytes still passes.
    if (!unknown && size > DataLimits::MaxFileBytes) {
        error =
            fmt::format("{}: {} bytes are more than the limit of {}", path, size, DataLimits::MaxFileBytes);
        return std::nullopt;
    }
    // Binary, so that line ends are not translated and the count read can match the file's size.
    std::ifstream file(_root / *key, std::ios::binary);
    std::string text(unknown ? 0 : size, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read sets the fail and end bits but not bad, so it is accepted here and trimmed
    // below.
    if (unknown || !file.is_open() || file.bad()) {
        error = fmt::format("{}: cannot be read", path);
        return std::nullopt;
    }
    // If 100 bytes were announced and 60 came, the text is 60 long, without trailing zeros.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

std::optional<nlohmann::json> AssetLibrary::ReadJson(const std::string& path, std::string& error) const {
    auto text = ReadText(path, error);
    if (!text) return std::nullopt;
    std::string problem;
    auto data = JsonText::Parse(*text, problem);
    if (!data) error = fmt::format("{}: malformed JSON: {}", path, problem);
    return data;
}

std::shared_ptr<const nlohmann::json> AssetLibrary::Parsed(const std::string& path, std::string& error) {
    auto key = KeyOf(path, error);
    if (!key) return nullptr;
    if (auto kept = _parsed.find(*key); kept != _parsed.end()) return kept->second;
    auto data = ReadJson(path, error);
    if (!data) return nullptr;
    auto parsed = std::make_shared<const nlohmann::json>(std::move(*data));
    // Once keeping has stopped, the returned pointer is the only owner, so the caller must hold it
    // while using the data.
    if (_keepParsed) _parsed.emplace(*key, parsed);
    return parsed;
}

bool AssetLibrary::EnterLoad(const std::string& key, std::string& error) {
    if (std::find(_loading.begin(), _loading.end(), key) == _loading.end()) {
        _loading.push_back(key);
        return true;
    }
    auto cycle = std::find(_loading.begin(), _loading.end(), key);
    // If a names b and b names a, _loading is [a, b] and the line reads "'a' names itself through
    // a -> b -> a". Files that led to the cycle without being part of it are left out.
    error =
        fmt::format("'{}' names itself through {} -> {}", key, fmt::join(cycle, _loading.end(), " -> "), key);
    return false;
}

TemplateRef AssetLibrary::LoadTemplate(const std::string& path, std::string& error) {
    auto key = KeyOf(path, error);
    if (!key) return nullptr;
    if (auto cached = _templates.find(*key); cached != _templates.end()) return cached->second;
    auto data = Parsed(*key, error);
    if (!data || !EnterLoad(*key, error)) return nullptr;
    auto loaded = JsonTemplate::Load(*key, *data, *this, error);
    // Undoes EnterLoad's push, for a failed load too. Nested loads have removed their own keys by
    // now, so the last entry is this one.
    _loading.pop_back();
    if (loaded) _templates.emplace(*key, loaded);
    return loaded;
}

std::shared_ptr<void> AssetLibrary::LoadAsset(const std::string& path, std::type_index type,
                                              const FieldContext::AssetMaker& make, std::string& error) {
    auto key = KeyOf(path, error);
    if (!key) return nullptr;
    if (auto cached = _assets.find(*key); cached != _assets.end()) {
        // Load casts the untyped pointer back without a check, so the type must be exactly the one
        // the asset was made as.
        if (cached->second.type == type) return cached->second.value;
        error = fmt::format("'{}' is already loaded as another kind of asset", *key);
        return nullptr;
    }
    auto data = Parsed(*key, error);
    if (!data || !EnterLoad(*key, error)) return nullptr;
    FileContext context(*key, this);
    auto made = make(*data, context);
    // Comes before the failure return: a key left behind would make the next try look like a
    // cycle.
    _loading.pop_back();
    if (!made) {
        // `make` reports through the context, so its message has to be carried over to the caller.
        error = context.Error();
        return nullptr;
    }
    _assets.emplace(*key, CachedAsset{type, made});
    return made;
}

}  // namespace Platform
