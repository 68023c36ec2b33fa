#include "app/Application.h"

#include <fmt/format.h>

#include <cmath>

#include "app/DataFolder.h"
#include "app/Modules.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/data/AppResources.h"
#include "platform/data/JsonSceneLoader.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/GlobalRandom.h"

using namespace Platform;

namespace {

// The log file: --log when given, otherwise "gatehold.log" in the data folder.
bool OpenLogFile(const std::string& path) {
    if (Log::SetFile(path)) return true;
    Log::Error(fmt::format("Cannot write the log file '{}'", path));
    return false;
}

// The first of --frames and --seconds (in fixed steps) to run out; none: no limit.
std::optional<std::int64_t> FrameLimit(const CommandLine& options) {
    std::optional<std::int64_t> limit = options.Frames;
    if (options.Seconds) {
        // A hair under a whole number of steps is that number, not one more.
        auto steps = static_cast<std::int64_t>(std::ceil(*options.Seconds / options.FixedDt - 1e-9));
        limit = limit ? std::min(*limit, steps) : steps;
    }
    return limit;
}

}  // namespace

bool Application::Start() {
    if (!_options.Log.empty() && !OpenLogFile(_options.Log)) return false;
    if (!OpenDataFolder()) return false;
    if (_options.Seed) GlobalRandom::Seed(*_options.Seed);
    RegisterModules();
    _world = std::make_unique<World>();
    _frameLimit = FrameLimit(_options);
    if (!WindowMode::Open(_options, *_world, _window)) return false;
    return OpenAssets();
}

bool Application::OpenDataFolder() {
    std::filesystem::path folder =
        _options.DataDir.empty() ? DefaultDataFolder() : std::filesystem::path(_options.DataDir);
    if (folder.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error(fmt::format("Cannot create the data folder '{}': {}", folder.string(), error.message()));
        return false;
    }
    if (_options.Log.empty() && !OpenLogFile((folder / "gatehold.log").string())) return false;
    if (!PreferenceStore::Open(folder)) return false;
    AnalyticsSdk::SetDataFolder(folder);
    return true;
}

bool Application::OpenAssets() {
    AppResources::SetAssetsRoot(_options.Assets);
    auto loader = JsonSceneLoader::Open(std::make_shared<AssetLibrary>(_options.Assets));
    if (!loader) return false;
    _world->SetSceneLoader(loader);
    return _world->LoadNow(0);
}

bool Application::Running() const {
    if (_window && _window->QuitRequested()) return false;
    return !_frameLimit || _frameCount < *_frameLimit;
}

void Application::Frame() {
    _world->Step(static_cast<float>(_options.FixedDt));
    ++_frameCount;
}

void Application::Shutdown() {
    _window.reset();
    _world.reset();
    AnalyticsSdk::Flush();
    PreferenceStore::Flush();
    Log::SetFile("");
}
