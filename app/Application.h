#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/MatchRunner.h"
#include "app/ReplaySession.h"
#include "app/ScreenFinger.h"
#include "app/StoreNotice.h"
#include "app/WindowMode.h"
#include "platform/analytics_sdk/AnalyticsUploader.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolderLock.h"

namespace Platform {
class AnalyticsUploader;
class InputScriptPlayer;
class JsonSceneLoader;
}  // namespace Platform

// One run of the game: start-up from the options, the frames at a fixed step, shut-down. Every mode runs
// the same frame: input, the fixed steps that are due, then (with a window) one draw and one present.
class Application {
public:
    explicit Application(CommandLine options) : _options(std::move(options)) {}

    // Opens the log, the data folder and the assets, and loads scene 0. False after one error line.
    bool Start();
    // The one rule for the end of a run, checked before every step: --frames and --seconds stop any
    // run; an unattended one (headless, offscreen or the bot's) also ends once its matches are played
    // (RunComplete). The desktop loop and the page's both stop on it.
    bool Running() const;
    // One frame of the steps due (by real time in a window or a page, one otherwise).
    void Frame();
    // One frame of `steps` fixed steps, each with the bot's and the runner's taps and what the step did to
    // the match; the run's end stops the steps after the first at once. Then a window draws and presents
    // what they left, once.
    void Frame(int steps);
    // Prints one line per match and writes the --report; false after an error line about the report.
    bool Report() const;
    // False, after one error line, when a headless run that plays for results (--autoplay, or a --report)
    // reached its --frames or --seconds while its last match had none: the level neither won nor lost.
    bool Finished() const;
    // Makes what was stored durable, closes the world and frees the data folder. False when the run did
    // not end cleanly: a script named a button or gate that was not there, the log file stopped taking
    // writes, or progress or analytics events could not be stored (each said in its one line).
    bool Shutdown();

    const std::vector<MatchRecord>& Matches() const { return _matches->Matches(); }

private:
    // Also takes the data folder's lock: a second game on a folder in use stops here.
    bool OpenDataFolder();
    bool Saved() const;
    bool OpenAssets();
    bool OpenReport() const;
    bool CheckScenes(Platform::JsonSceneLoader& loader) const;
    // A script's target, noting one that was not found.
    std::optional<glm::vec2> Resolved(std::optional<glm::vec2> target);
    bool StartInput(Platform::JsonSceneLoader& loader);
    bool RunComplete() const;
    void Step();

    CommandLine _options;
    std::unique_ptr<Platform::DataFolderLock> _folderLock;  // held for the whole run
    std::unique_ptr<Platform::World> _world;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<Platform::AnalyticsUploader> _uploader;  // only with --analytics-url
#endif
    std::unique_ptr<WindowMode> _window;      // none when headless
    std::optional<StoreNotice> _storeNotice;  // with a window only: the log tells the others
    ScreenFinger _finger;
    std::optional<MatchRunner> _matches;
    std::optional<Autoplay> _autoplay;
    ReplaySession _replays;
    Platform::InputScriptPlayer* _script = nullptr;  // the world's, while --script plays
    std::optional<std::int64_t> _frameLimit;
    std::int64_t _frameCount = 0;
    bool _scriptMissed = false;
};
