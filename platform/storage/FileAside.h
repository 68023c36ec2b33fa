#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Platform {

// Moves a store file that cannot be used out of the way so that a fresh one can take its name. The file
// is kept for inspection, never deleted: "<name>" becomes "<name>.<reason>-<seconds since 1970>" (with
// "-2", "-3", ... when that name is taken), and its SQLite journal files go with it.
struct FileAside {
    // The new path; empty when nothing could be moved (the file is absent, or the folder is read-only).
    static std::optional<std::filesystem::path> Move(const std::filesystem::path& file,
                                                     std::string_view reason);
    // Puts the complete store `fresh` in the place of `file`, which is kept aside as Move keeps it. The
    // name never stands empty: the old file is linked (or copied) to its aside name first and `fresh` then
    // replaces it in one rename, after its journals are moved (an old write-ahead log must never meet the new
    // file). Empty, with everything as it was, when a step fails.
    static std::optional<std::filesystem::path> Replace(const std::filesystem::path& file,
                                                        const std::filesystem::path& fresh,
                                                        std::string_view reason);
};

}  // namespace Platform
