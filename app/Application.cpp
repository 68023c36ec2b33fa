#include "app/Application.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/ButtonPress.h"
#include "app/DataFolder.h"
#include "app/FileProbe.h"
#include "app/LayerNames.h"
#include "app/LevelScenes.h"
#include "app/MatchReport.h"
#include "app/Modules.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/analytics_sdk/AnalyticsUploader.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ParticleEffects.h"
#include "platform/camera/Camera.h"
#include "platform/core/Clock.h"
#include "platform/data/AppResources.h"
#include "platform/data/JsonSceneLoader.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/GlobalRandom.h"
#include "platform/storage/DurableStorage.h"
#include "platform/storage/StoreFile.h"
#include "platform/window/AppLifecycle.h"

using namespace Platform;

namespace {

// The log file: --log when given, otherwise "gatehold.log" in the data folder, where a link in its place
// is refused (it could point anywhere).
bool OpenLogFile(const std::string& path, bool inDataFolder = false) {
    if (inDataFolder && StoreFile::IsLink(path)) {
        Log::Error(
            fmt::format("The log file '{}' is a link: it is not followed out of the data folder", path));
        return false;
    }
    if (FileProbe::CanWrite(path) && Log::SetFile(path, Log::DefaultFileLimit, !inDataFolder)) return true;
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

// Where a press of a missing button lands once its operation has run directly: off the screen, where no
// element or gate takes it.
constexpr glm::vec2 OffScreen{-1, -1};

// The script's "press NAME": the button's centre, or the stand-in of ButtonPress for a match button that
// the screens do not carry yet.
std::optional<glm::vec2> PressTarget(const std::string& name) {
    if (auto point = ButtonPress::ButtonPoint(name)) return point;
    if (ButtonPress::CallBoundOperation(name)) return OffScreen;
    return std::nullopt;
}

// A scene opened by itself shows something only through a camera; one without is a level scene, which the
// main scene loads into itself.
bool HasCamera(const std::vector<std::shared_ptr<SceneObject>>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const std::shared_ptr<SceneObject>& object) {
        return bool(object->Get<Camera>());
    });
}

}  // namespace

bool Application::Start() {
    if (!_options.Log.empty() && !OpenLogFile(_options.Log)) return false;
    if (!_replays.Prepare(_options)) return false;
    if (!OpenDataFolder() || !OpenReport()) return false;
    GlobalRandom::Seed(_options.Seed);
    RegisterModules();
    _world = std::make_unique<World>();
    _frameLimit = FrameLimit(_options);
    if (!_options.Headless && !_options.Screenshot.empty() && !FileProbe::CanWrite(_options.Screenshot)) {
        Log::Error(fmt::format("--screenshot {}: the file cannot be written", _options.Screenshot));
        return false;
    }
    if (!WindowMode::Open(_options, _window)) return false;
    if (_window) _storeNotice.emplace(*_world);
    // Nothing draws a headless run: animations that only move what is drawn need not pose it.
    if (!_window) {
        _world->Service<Platform::AnimationSystem>().SetPosesDrawn(false);
        _world->Service<Platform::ParticleEffects>().SetDrawn(false);
    }
    _replays.Begin();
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
    // Taken before anything in the folder is touched: a second game on it changes nothing there.
    std::string inUse;
    _folderLock = DataFolderLock::Acquire(folder, inUse);
    if (!_folderLock) {
        Log::Error(inUse);
        return false;
    }
    if (_options.Log.empty() && !OpenLogFile((folder / "gatehold.log").string(), true)) return false;
    if (!PreferenceStore::Open(folder)) return false;
    AnalyticsSdk::SetDataFolder(folder);
    if (!_options.AnalyticsUrl.empty()) {
#ifdef __EMSCRIPTEN__
        // The uploader posts from a thread of its own; the page has none, and leaves it out.
        Log::Error("--analytics-url: the web build uploads no analytics");
        return false;
#else
        _uploader =
            std::make_unique<AnalyticsUploader>(folder, AnalyticsUploader::Options{_options.AnalyticsUrl});
#endif
    }
    return true;
}

bool Application::OpenAssets() {
    AppResources::SetAssetsRoot(_options.Assets);
    auto loader = JsonSceneLoader::Open(std::make_shared<AssetLibrary>(_options.Assets));
    if (!loader || !CheckScenes(*loader) || !StartInput(*loader)) return false;
    loader->Library().StopKeepingParsed();
    _world->SetSceneLoader(loader);
    return _world->LoadNow(_options.Scene);
}

// Every scene of the build list is built once before the first frame, with everything it names
// (templates, assets, levels, animation controllers): bad data anywhere is refused now, not when a
// level loads it in the middle of play. The first load of each scene takes what was built here.
bool Application::CheckScenes(JsonSceneLoader& loader) const {
    for (int index = 0; index < static_cast<int>(loader.BuildList().size()); ++index) {
        auto objects = loader.Check(index);
        if (!objects) return false;
        if (index == _options.Scene && !HasCamera(*objects)) {
            Log::Error(fmt::format("--scene {}: '{}' has no camera: it is a level scene, played from scene 0",
                                   index, loader.BuildList()[index]));
            return false;
        }
    }
    std::string error;
    if (LevelScenes::Check(loader, error)) return true;
    Log::Error(error);
    return false;
}

// The report is written at the end of the run; a path that cannot be written is refused before it.
bool Application::OpenReport() const {
    if (_options.Report.empty() || FileProbe::CanWrite(_options.Report)) return true;
    Log::Error(fmt::format("Cannot write the report file '{}'", _options.Report));
    return false;
}

// The bot, the script and the headless start press: the inputs that the run plays besides the window's.
bool Application::StartInput(JsonSceneLoader& loader) {
    _matches.emplace(_options.Headless && !_options.Autoplay ? &_finger : nullptr);
    if (!_options.Autoplay && _options.Script.empty()) return true;
    std::string error;
    auto layers = loader.Library().Load<LayerNames>("settings/layers.json", error);
    std::optional<InputScript> script;
    if (layers && !_options.Script.empty()) script = InputScript::Load(_options.Script, error);
    if (!layers || (!_options.Script.empty() && !script)) {
        Log::Error(error);
        return false;
    }
    GateTargets targets(layers->Gate);
    if (_options.Autoplay) {
        _autoplay.emplace(_finger, targets,
                          PlayerProfile::Named(_options.Player).value_or(PlayerProfile::Bot()),
                          _options.Seed);
    }
    if (script) {
        _script = &_world->Service<InputScriptPlayer>();
        // A script that names what is not there ends the run: its line is the run's error.
        _script->SetGateResolver([this, targets](int gate) { return Resolved(targets.TapPoint(gate)); });
        _script->SetButtonResolver([this](const std::string& name) { return Resolved(PressTarget(name)); });
        _script->Play(std::move(*script));
    }
    return true;
}

std::optional<glm::vec2> Application::Resolved(std::optional<glm::vec2> target) {
    if (!target) _scriptMissed = true;
    return target;
}

bool Application::Running() const {
    if (_scriptMissed || (_window && _window->QuitRequested())) return false;
    if (_frameLimit && _frameCount >= *_frameLimit) return false;
    // Unattended runs end with their last result; a player's window waits for the player.
    bool unattended = _options.Headless || _options.Offscreen || _options.Autoplay;
    return !(unattended && RunComplete());
}

// Done once the last match has its result and no more are due. Without the bot nothing but the script
// can go on to another match, or tap away a tutorial hint that holds the game (time scale 0): once the
// script has played out, such a run has nothing left to happen either.
bool Application::RunComplete() const {
    // A replay runs its recorded steps, no fewer.
    if (_replays.Replaying()) return false;
    bool settled = _matches->HasResult() || Clock::TimeScale() == 0;
    if (!settled) return false;
    if (_matches->HasResult() && static_cast<int>(Matches().size()) >= _options.Levels) return true;
    return !_options.Autoplay && (!_script || _script->IsFinished());
}

void Application::Frame() {
    Frame(_window ? _window->StepsDue() : 1);
}

void Application::Frame(int steps) {
    if (_window) _window->PumpEvents();
    for (int step = 0; step < steps; ++step) {
        // The frame asked for runs its first step (a test may step on past the end, to tap away a
        // hint); the catch-up steps after it stop with the run.
        if (step > 0 && !Running()) break;
        Step();
    }
    // A page's frame may have no step due (a display faster than the step): it has nothing new to show.
    if (_window && steps > 0) _window->Show(*_world);
}

void Application::Step() {
    _replays.BeforeStep(_frameCount);
    _finger.BeginFrame();
    if (_autoplay) _autoplay->BeforeFrame();
    _matches->BeforeFrame();
    if (_storeNotice) _storeNotice->Show(PreferenceStore::HasUnsavedChanges() || DurableStorage::Failing());
    // In the background the game stands still without touching the time scale, which may be holding a
    // tutorial hint: its steps take no time (a hidden page gets no steps at all).
    _world->Step(Platform::AppLifecycle::IsInBackground() ? 0.0f : static_cast<float>(_options.FixedDt));
    _matches->AfterFrame();
    ++_frameCount;
    _replays.AfterStep(_frameCount, Matches());
}

bool Application::Report() const {
    for (const auto& match : Matches()) Log::Info(MatchReport::Line(match));
    if (_options.Report.empty()) return true;
    std::ofstream file(_options.Report, std::ios::trunc);
    file << MatchReport::Json(Matches());
    if (file.flush()) return true;
    Log::Error(fmt::format("Cannot write the report file '{}'", _options.Report));
    return false;
}

bool Application::Finished() const {
    bool playsForResults = _options.Headless && (_options.Autoplay || !_options.Report.empty());
    if (!playsForResults || !_frameLimit || _frameCount < *_frameLimit || Matches().empty()) return true;
    const MatchRecord& match = Matches().back();
    if (match.HasResult()) return true;
    Log::Error(
        fmt::format("level {}: no result within the run's {:.2f} seconds: the level neither won nor lost",
                    match.Level, *_frameLimit * _options.FixedDt));
    return false;
}

// The player's progress first, then the analytics batch; the uploader's transfer is cancelled, not
// waited for.
bool Application::Shutdown() {
    PreferenceStore::Flush();
    _window.reset();
    _world.reset();
    PreferenceStore::Flush();
    AnalyticsSdk::Flush();
#ifndef __EMSCRIPTEN__
    _uploader.reset();
#endif
    bool saved = Saved();
    Log::FlushRepeats();
    bool recorded = _replays.Finish();
    bool logWritten = !Log::FileFailed();
    Log::SetFile("");
    _folderLock.reset();
    return recorded && logWritten && saved && !_scriptMissed;
}

// A run that ends with something it could not store says what, in one line each, and fails.
bool Application::Saved() const {
    bool progress = !PreferenceStore::HasUnsavedChanges();
    if (!progress) Log::Error("Progress not saved: " + PreferenceStore::UnsavedChanges());
    auto analytics = AnalyticsSdk::DefaultInstance();
    std::size_t events = analytics ? analytics->Queued() : 0;
    if (events > 0) Log::Error(fmt::format("Analytics events not saved: {}", events));
    return progress && events == 0;
}
