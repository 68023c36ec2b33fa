#pragma once

#include <filesystem>
#include <string>

// The version of the game's data as a replay names it: a hash of every file of the assets folder (path
// and bytes, in path order), so that any change to a level, a template or a setting makes another
// version. The kit settings resource that a build adds beside the assets is the build's, not data.
class DataVersion {
public:
    static std::string Of(const std::filesystem::path& assets);
};
