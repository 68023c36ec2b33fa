#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// The player's small key-value store of 32-bit integers, in an SQLite file in the data folder. A value
// written by SetInt survives the process being killed once the call returns (each write is its own
// transaction in a write-ahead log); Flush() also makes it survive a power cut. Until Open succeeds the
// store lives in memory, so tests and tools that never open a folder still work.
//
// Reads come from the values in memory, which are the last good ones. When the file stops taking writes
// (a full disk, a damaged page, a journal that cannot be written), the store is rebuilt from those values
// into a fresh file that takes its place, and the old file is kept beside it, named in one line. When
// even that fails, play goes on with the values in memory, one line says that progress is not being
// saved (HasUnsavedChanges tells the window and the end of the run), and the writes are retried ever
// more rarely while they keep failing.
class PreferenceStore {
public:
    // Writes made while a batch lives are saved together, in one transaction, when the last batch ends:
    // what belongs together (a level's coins and the level reached) is stored whole or not at all.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Opens (or creates) "preferences.db" in `folder`. Only a file that is not a store or is damaged is
    // moved aside (kept next to it, never deleted) with one line, and a fresh one is made. Any other
    // failure (a lock held elsewhere, a journal that is a folder, a link) is one line, the file is kept
    // as it is, and the current store stays.
    static bool Open(const std::filesystem::path& folder);
    // Back to an empty store in memory.
    static void Close();

    // A stored value beyond the 32-bit range (written by something else) reads as the nearest limit.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Makes every write so far durable on disk (retrying the writes that failed, whatever the backoff).
    static void Flush();
    // Whether some writes failed and are held in memory only.
    static bool HasUnsavedChanges();
    // The values held in memory only, for the line at the end of a run: "COINS 1745, LEVEL 20".
    static std::string UnsavedChanges();
};

}  // namespace Platform
