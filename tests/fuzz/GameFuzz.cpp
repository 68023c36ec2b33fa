// libFuzzer target over the whole game on the real assets: each input replaces one file of a copy of the
// assets folder (its first line names the file, the rest is its new text), and the game then starts on
// that copy headless, with the bot, and plays a few hundred frames of the level the file belongs to
// (level 0 for any other file). A crash, a sanitizer report or a hang is a finding; an asset set that is
// refused at start is the loader doing its job.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Application.h"
#include "game/match/CacheManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int FramesPerRun = 400;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A copy of the real assets in a folder of this process's own, removed when the fuzzer exits, with the
// original text of every JSON file by its path in the folder: an input may replace only one of those.
class Assets {
public:
    Assets() {
        fs::create_directories(_root);
        fs::copy(fs::path(GATEHOLD_SOURCE_DIR) / "assets", Copy(), fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(Copy())) {
            if (entry.path().extension() == ".json")
                _originals.emplace(fs::relative(entry.path(), Copy()).generic_string(),
                                   ReadFile(entry.path()));
        }
    }
    ~Assets() {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    fs::path Copy() const { return _root / "assets"; }
    fs::path Data() const { return _root / "data"; }
    bool Has(const std::string& file) const { return _originals.contains(file); }
    void Replace(const std::string& file, std::string_view text) const { WriteFile(Copy() / file, text); }
    void Restore(const std::string& file) const { WriteFile(Copy() / file, _originals.at(file)); }

private:
    fs::path _root = fs::temp_directory_path() / ("gatehold-game-fuzz-" + std::to_string(getpid()));
    std::map<std::string, std::string> _originals;
};

Assets& TheAssets() {
    static Assets assets;
    return assets;
}

// The level whose file this is ("levels/level_07.json" is 7); 0 for any other file.
int LevelOf(const std::string& file) {
    std::smatch match;
    return std::regex_match(file, match, std::regex(R"(levels/level_(\d{2})\.json)")) ? std::stoi(match[1])
                                                                                      : 0;
}

// A fresh data folder whose player plays `level` next.
bool PrepareData(const fs::path& folder, int level) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    if (!Platform::PreferenceStore::Open(folder)) return false;
    Platform::PreferenceStore::SetInt(CacheManager::LevelKey, level);
    Platform::PreferenceStore::Close();
    return true;
}

void Play(const Assets& assets) {
    CommandLine options;
    options.Headless = true;
    options.Autoplay = true;
    options.Frames = FramesPerRun;
    options.Assets = assets.Copy().string();
    options.DataDir = assets.Data().string();
    Application application(options);
    if (application.Start()) {
        while (application.Running()) application.Frame();
        application.Report();
    }
    application.Shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsole(false);
    TheAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = std::min(input.find('\n'), input.size());
    std::string file(input.substr(0, newline));
    const Assets& assets = TheAssets();
    if (!assets.Has(file)) return -1;  // not an input of this target: kept out of the corpus
    if (!PrepareData(assets.Data(), LevelOf(file))) return 0;
    assets.Replace(file, input.substr(std::min(newline + 1, input.size())));
    Play(assets);
    assets.Restore(file);
    return 0;
}
