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
// Reads come from the values in memory, which are the last good ones: when the file stops taking writes
// (a full disk, a file made read-only, a damaged page), play goes on with them, the writes that failed
// are retried at every later write and at Flush, and one line says so (HasUnsavedChanges tells the window).
class PreferenceStore {
public:
    // Opens (or creates) "preferences.db" in `folder`. A file that is empty or not a readable store is
    // moved aside (kept next to it, never deleted) with one line, and a fresh one is made. On failure
    // logs why and keeps the current store.
    static bool Open(const std::filesystem::path& folder);
    // Back to an empty store in memory.
    static void Close();

    // A stored value beyond the 32-bit range (written by something else) reads as the nearest limit.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Makes every write so far durable on disk (retrying the writes that failed).
    static void Flush();
    // Whether some writes failed and are held in memory only.
    static bool HasUnsavedChanges();
    static constexpr int DefaultBusyTimeoutMs = 2000;
    // How long a write waits for another connection's lock before it counts as failed; from the next
    // Open on. Tests that hold the lock themselves set 0 rather than wait.
    static void SetBusyTimeout(int milliseconds);
};

}  // namespace Platform
