/*
 * Resolves the folder first, then tests the store's name and each journal name inside the resolved
 * folder, and gives a path only when none of them is a link.
 */
#include "platform/storage/StoreFile.h"

#include <fmt/format.h>

namespace Platform {

bool StoreFile::IsLink(const std::filesystem::path& entry) {
    std::error_code ignored;
    // symlink_status looks at the entry itself, where status would follow the link. A missing
    // entry gives false, so a store not yet created passes.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(entry, ignored));
}

std::optional<std::filesystem::path> StoreFile::Locate(const std::filesystem::path& folder,
                                                       std::string_view name, std::string& error) {
    std::error_code failure;
    // canonical fails on a folder that does not exist, so the folder must be there before this
    // call.
    auto real = std::filesystem::canonical(folder, failure);
    if (failure) {
        error = fmt::format("cannot use the folder '{}': {}", folder.string(), failure.message());
        return std::nullopt;
    }
    auto file = real / name;
    auto refused = [&error](const std::string& entry) {
        if (!IsLink(entry)) return false;
        error = fmt::format("'{}' is a link: a store is never opened through one", entry);
        return true;
    };
    if (refused(file.string())) return std::nullopt;
    for (const char* suffix : JournalSuffixes) {
        if (refused(file.string() + suffix)) return std::nullopt;
    }
    return file;
}

}  // namespace Platform
