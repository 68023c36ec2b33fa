#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Application.h"
#include "app/GateTargets.h"
#include "app/ScreenFinger.h"
#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/LevelDefinition.h"
#include "platform/data/AssetLibrary.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace Testing {

// The real game in process: the gatehold application on the real asset files, headless, with a new
// player's data folder, stepped one frame at a time. The test's own finger taps between frames the way
// a player's does. A test fails on an error line it did not expect.
class GameRun : public ::testing::Test {
public:
    static std::filesystem::path AssetsFolder();

protected:
    // An asset of the real campaign ("settings/game_settings.json", "levels/level_03.json").
    template <class T>
    static std::shared_ptr<T> Asset(const std::string& path);
    static std::shared_ptr<LevelDefinition> Level(int index);
    static std::shared_ptr<GameSettings> Settings();

    void TearDown() override;

    // Headless options on the real assets, with the data folder `name` in this test's folder.
    CommandLine Options(const std::string& name = "data") const;
    // The same run drawn offscreen, through the window's path; it leaves the menu to the player, as the
    // window does (a headless one presses start).
    CommandLine OffscreenOptions(const std::string& name = "data") const;
    // Whether this machine can draw offscreen at all (an EGL display).
    static bool CanDrawOffscreen();
    // Stores the level that the player of `options` plays next, as an earlier run would have.
    void StoreLevel(const CommandLine& options, int level) const;
    // Starts a run (ending the previous one).
    void Start(CommandLine options);
    void Frame();
    // Frames until `done` holds or `limit` frames have run; whether it held.
    template <class Test>
    bool FramesUntil(Test done, int limit = 20000) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    // Frames until the run ends by itself; false when it did not within `limit` frames.
    bool PlayToEnd(int limit = 20000);
    void Stop();

    GameManager& Manager() const;
    GameState State() const { return Manager().GameState(); }
    const MatchRecord& LastMatch() const { return app->Matches().back(); }
    // Taps gate `index` (scene order) on the next frame.
    void TapGate(int index);

    TempDir temp;
    LogCapture log;
    std::optional<Application> app;
    ScreenFinger finger;
    std::optional<GateTargets> gates;  // from the layer names, once a run starts
};

template <class T>
std::shared_ptr<T> GameRun::Asset(const std::string& path) {
    std::string error;
    auto asset = Platform::AssetLibrary(AssetsFolder()).Load<T>(path, error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

}  // namespace Testing
