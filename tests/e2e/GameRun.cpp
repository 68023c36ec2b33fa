/*
 * Runs the game inside the test process: a test builds options, may store a level in their data
 * folder, then starts the application and steps it frame by frame. The finger moves on ahead of
 * each application frame, so a tap queued between frames reaches the next one. The application
 * object outlives the end of play, so its matches stay readable until the next start or the
 * teardown shuts it down.
 */
#include "tests/e2e/GameRun.h"

#include <fmt/format.h>

#include "app/LayerNames.h"
#include "game/match/CacheManager.h"
#include "game/match/Services.h"
#include "platform/data/AssetLibrary.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/window/Window.h"
#include "tests/platform/window/OffscreenWindow.h"

namespace Testing {

std::filesystem::path GameRun::AssetsFolder() {
    return std::filesystem::path(GATEHOLD_SOURCE_DIR) / "assets";
}

std::shared_ptr<LevelDefinition> GameRun::Level(int index) {
    return Asset<LevelDefinition>(fmt::format("levels/level_{:02}.json", index));
}

std::shared_ptr<GameSettings> GameRun::Settings() {
    return Asset<GameSettings>("settings/game_settings.json");
}

void GameRun::TearDown() {
    // Stopping first lets error lines logged during shutdown count as well.
    Stop();
    for (auto& line : log.Unexpected()) ADD_FAILURE() << "unexpected error line: " << line;
}

CommandLine GameRun::Options(const std::string& name) const {
    CommandLine options;
    options.Headless = true;
    options.Assets = AssetsFolder().string();
    options.DataDir = (temp.Path() / name).string();
    return options;
}

CommandLine GameRun::OffscreenOptions(const std::string& name) const {
    CommandLine options = Options(name);
    options.Headless = false;
    options.Offscreen = true;
    return options;
}

// A window first, the display probe only if it fails (the probe alone leaves the driver's memory behind).
bool GameRun::CanDrawOffscreen() {
    return Platform::Window::Open({Platform::WindowMode::Offscreen}) || EglDisplayAvailable();
}

void GameRun::StoreLevel(const CommandLine& options, int level) const {
    std::filesystem::create_directories(options.DataDir);
    ASSERT_TRUE(Platform::PreferenceStore::Open(options.DataDir));
    CacheManager::SaveLevel(level);
    Platform::PreferenceStore::Close();
}

void GameRun::Start(CommandLine options) {
    // emplace alone would destroy a previous application without its Shutdown call.
    Stop();
    app.emplace(std::move(options));
    ASSERT_TRUE(app->Start());
    gates.emplace(Asset<LayerNames>("settings/layers.json")->Gate);
}

void GameRun::Frame() {
    finger.BeginFrame();
    app->Frame();
}

bool GameRun::PlayToEnd(int limit) {
    for (int i = 0; i < limit && app->Running(); ++i) Frame();
    return !app->Running();
}

void GameRun::Stop() {
    // Start and TearDown both come here, even when no run exists or the test has already stopped
    // it.
    if (!app) return;
    app->Shutdown();
    app.reset();
}

GameManager& GameRun::Manager() const {
    return *Services::Instance()->GameManager();
}

void GameRun::TapGate(int index) {
    auto point = gates->TapPoint(index);
    // A failed assertion returns from this function only, so the calling test runs on.
    ASSERT_TRUE(point) << "no gate " << index << " on the screen";
    ASSERT_TRUE(finger.Tap(*point)) << "the finger is still busy";
}

}  // namespace Testing
