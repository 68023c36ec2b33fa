#pragma once

#include <filesystem>
#include <string>

#include "app/CommandLine.h"

// A copy of the repository's assets whose first level is `level` (JSON of a level asset), in a folder of
// its own that goes with it.
class AssetsWithLevel {
public:
    explicit AssetsWithLevel(const std::string& level);
    ~AssetsWithLevel();
    AssetsWithLevel(const AssetsWithLevel&) = delete;
    AssetsWithLevel& operator=(const AssetsWithLevel&) = delete;

    std::filesystem::path Assets() const { return _root / "assets"; }
    // A headless run on the copy, with a data folder of its own.
    CommandLine Options(bool autoplay) const;

private:
    std::filesystem::path _root;
};
