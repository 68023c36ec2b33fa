#pragma once

#include <filesystem>
#include <string>

namespace Testing {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

    // The whole text of a file (here or anywhere); empty when it cannot be read.
    static std::string Read(const std::filesystem::path& file);

private:
    std::filesystem::path _path;
};

}  // namespace Testing
