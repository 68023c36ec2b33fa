#pragma once

#include <filesystem>
#include <optional>

namespace Platform {

// Moves a store file that cannot be used out of the way so that a fresh one can take its name. The file
// is kept for inspection, never deleted: "<name>" becomes "<name>.damaged-<seconds since 1970>", and its
// SQLite journal files ("-wal", "-shm") go with it.
struct FileAside {
    // The new path; empty when nothing could be moved (the file is absent, or the folder is read-only).
    static std::optional<std::filesystem::path> Move(const std::filesystem::path& file);
};

}  // namespace Platform
