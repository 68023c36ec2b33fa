#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Where a store's SQLite file is, once it is safe to open. The data folder's own path is resolved (a link
// there is the player's choice), but nothing inside it is followed: neither the file nor its journals may
// be a link, which could point anywhere out of the folder. The stores open the file with SQLite's
// no-follow flag as well; this check also covers the journals and names the link in its line.
struct StoreFile {
    // The files SQLite keeps beside a store, by suffix.
    static constexpr std::array<const char*, 3> JournalSuffixes{"-wal", "-shm", "-journal"};

    // The store's path in the folder's real path; empty with `error` set to one line when the folder
    // cannot be resolved or an entry is a link.
    static std::optional<std::filesystem::path> Locate(const std::filesystem::path& folder,
                                                       std::string_view name, std::string& error);
    // Whether an entry of the folder is a link (not following it).
    static bool IsLink(const std::filesystem::path& entry);
};

}  // namespace Platform
