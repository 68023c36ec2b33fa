/*
 * Sets a store's file aside under a new name, together with its journals. Move simply renames it,
 * while Replace also puts a fresh file in its place. Replace goes in steps that can be undone:
 * keep the old file under a second name, move the journals, sync the fresh file, rename it over
 * the old one. A failure before that rename takes effect puts the journals back and removes the
 * second name.
 */
#include "platform/storage/FileAside.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/storage/StoreFile.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Looks at the entry itself, so a link whose target is missing still counts as taken.
bool Exists(const fs::path& entry) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(entry, ignored));
}

fs::path AsideName(const fs::path& file, std::string_view reason) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string base = file.string() + fmt::format(".{}-{}", reason, stamp);
    fs::path aside = base;
    // For a.db, the reason bad and a clock at 1000 seconds, the name is a.db.bad-1000; if that is
    // taken, a.db.bad-1000-2, then -3.
    for (int n = 2; Exists(aside); ++n) aside = fmt::format("{}-{}", base, n);
    return aside;
}

std::string WithSuffix(const fs::path& path, const char* suffix) {
    return path.string() + suffix;
}

// Moves the journals that exist; on a failure, puts back the ones moved and says so.
bool MoveJournals(const fs::path& from, const fs::path& to) {
    std::vector<const char*> moved;
    for (const char* suffix : StoreFile::JournalSuffixes) {
        if (!Exists(WithSuffix(from, suffix))) continue;
        std::error_code error;
        fs::rename(WithSuffix(from, suffix), WithSuffix(to, suffix), error);
        if (!error) {
            moved.push_back(suffix);
            continue;
        }
        // Reuses the error variable, but the result is false however the way back goes.
        for (const char* back : moved) fs::rename(WithSuffix(to, back), WithSuffix(from, back), error);
        return false;
    }
    return true;
}

// Makes a file's bytes, or a folder's entries, durable before the step that counts on them.
bool Sync(const fs::path& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return false;
    bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

}  // namespace

std::optional<fs::path> FileAside::Move(const fs::path& file, std::string_view reason) {
    auto aside = AsideName(file, reason);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) return std::nullopt;
    MoveJournals(file, aside);
    return aside;
}

std::optional<fs::path> FileAside::Replace(const fs::path& file, const fs::path& fresh,
                                           std::string_view reason) {
    auto aside = AsideName(file, reason);
    std::error_code error;
    // A file system without hard links (the browser's) keeps a copy instead.
    fs::create_hard_link(file, aside, error);
    // A successful copy clears the error left by the failed link, so the next check judges the
    // copy.
    if (error) fs::copy_file(file, aside, error);
    if (error) return std::nullopt;
    // The journals leave before the fresh file arrives, so that it is not opened beside journals
    // of the old one.
    if (!MoveJournals(file, aside)) {
        fs::remove(aside, error);
        return std::nullopt;
    }
    // Its bytes must be on disk before it takes the name, or a power cut could leave the name on
    // an incomplete file.
    bool synced = Sync(fresh);
    // The rename replaces the old file in one step, so the name is not missing in between.
    if (synced) fs::rename(fresh, file, error);
    if (synced && !error) {
        // Makes the new directory entries durable. The swap is done by now, so the result does not
        // change the answer.
        Sync(file.parent_path());
        return aside;
    }
    // The old file never lost its name, so returning its journals restores the store.
    MoveJournals(aside, file);
    fs::remove(aside, error);
    return std::nullopt;
}

}  // namespace Platform
