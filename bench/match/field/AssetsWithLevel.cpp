/*
 * Gives a run its own assets and data under one randomly named temporary folder, so that the
 * repository's files stay untouched.
 */
#include "bench/match/field/AssetsWithLevel.h"

#include <fstream>
#include <random>

namespace fs = std::filesystem;

AssetsWithLevel::AssetsWithLevel(const std::string& level) {
    std::random_device seed;
    _root = fs::temp_directory_path() / ("gatehold-match-bench-" + std::to_string(seed()));
    fs::create_directories(_root);
    fs::copy(fs::path(GATEHOLD_SOURCE_DIR) / "assets", Assets(), fs::copy_options::recursive);
    // Written after the copy, which would fail on a file already there; the temporary stream
    // closes with this statement.
    std::ofstream(Assets() / "levels" / "level_00.json", std::ios::trunc) << level;
}

AssetsWithLevel::~AssetsWithLevel() {
    fs::remove_all(_root);
}

CommandLine AssetsWithLevel::Options(bool autoplay) const {
    CommandLine options;
    options.Headless = true;
    options.Autoplay = autoplay;
    options.Assets = Assets().string();
    options.DataDir = (_root / "data").string();
    return options;
}
