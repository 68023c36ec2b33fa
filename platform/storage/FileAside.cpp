/*
 * Renames an unusable store file to a time-stamped name, then its journals to match.
 */
#include "platform/storage/FileAside.h"

#include <fmt/format.h>

#include <chrono>
#include <string>

namespace Platform {

std::optional<std::filesystem::path> FileAside::Move(const std::filesystem::path& file) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::filesystem::path aside = file.string() + fmt::format(".damaged-{}", stamp);
    // With an error code, rename reports failure instead of throwing.
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    // Journals follow only after the main file has moved; one that is absent is no failure.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(file.string() + suffix, aside.string() + suffix, ignored);
    }
    return aside;
}

}  // namespace Platform
