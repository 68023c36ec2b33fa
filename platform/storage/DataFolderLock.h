#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

// One data folder, one running game. The lock is an exclusive lock on "gatehold.lock" in the folder,
// held while this object lives; the kernel drops it when the process ends, however it ends, so a crash
// never leaves the folder locked. In the browser there are no processes to tell apart (the page tells
// tabs apart), and this holds nothing.
class DataFolderLock {
public:
    static constexpr const char* FileName = "gatehold.lock";

    // The held lock, or empty with `error` set to one line: another game holds the folder, or the lock
    // file cannot be made there (a link in its place, a folder that takes no files).
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);
    explicit DataFolderLock(int descriptor) : _descriptor(descriptor) {}
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int _descriptor;
};

}  // namespace Platform
