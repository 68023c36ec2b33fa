#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// The player's small key-value store of 32-bit integers, in an SQLite file in the data folder. A value
// written by SetInt survives the process being killed once the call returns (each write is its own
// transaction in a write-ahead log); Flush() also makes it survive a power cut. Until Open succeeds the
// store lives in memory, so tests and tools that never open a folder still work.
class PreferenceStore {
public:
    // Opens (or creates) "preferences.db" in `folder`. On failure logs why and keeps the current store.
    static bool Open(const std::filesystem::path& folder);
    // Back to an empty store in memory.
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Makes every write so far durable on disk.
    static void Flush();
};

}  // namespace Platform
