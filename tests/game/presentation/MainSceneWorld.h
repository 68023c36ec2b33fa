#pragma once

#include <memory>
#include <string>

#include "app/Modules.h"
#include "game/match/CacheManager.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/core/Scenes.h"
#include "platform/data/AppResources.h"
#include "platform/data/JsonSceneLoader.h"
#include "platform/input/ScreenInfo.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/GlobalRandom.h"
#include "platform/ui/RectangleTransform.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace Testing {

// The real main scene from the asset files, headless on a 540 x 960 screen, loaded to the menu of a
// level where the shut gate kills every soldier that runs into it (a player who has stored level 3 and
// 100 coins).
class MainSceneWorld : public WorldTest {
protected:
    static constexpr int PlainLevel = 3;

    static void SetUpTestSuite() { RegisterModules(); }

    void SetUp() override {
        Platform::PreferenceStore::Close();
        Platform::GlobalRandom::Seed(1);
        Platform::AnalyticsSdk::Reset();
        Platform::AnalyticsSdk::SetDataFolder(_data.Path());
        Platform::ScreenInfo::SetSize({540, 960});
        std::string assets = GATEHOLD_SOURCE_DIR "/assets";
        Platform::AppResources::SetAssetsRoot(assets);
        world.SetSceneLoader(
            Platform::JsonSceneLoader::Open(std::make_shared<Platform::AssetLibrary>(assets)));
        CacheManager::SaveLevel(PlainLevel);
        CacheManager::SaveCoins(100);
        ASSERT_TRUE(world.LoadNow(0));
        ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 600));
    }
    void TearDown() override {
        Platform::AnalyticsSdk::Reset();
        Platform::AnalyticsSdk::SetDataFolder({});
        WorldTest::TearDown();
    }

    GameManager& Manager() { return *Services::Instance()->GameManager(); }
    static Platform::Rect ScreenRectOf(const std::string& name) {
        for (auto& rect : Platform::Scenes::FindAll<Platform::RectangleTransform>()) {
            if (rect->Object().Name() == name) return rect->WorldRect();
        }
        ADD_FAILURE() << "no " << name;
        return {};
    }

private:
    TempDir _data;
};

}  // namespace Testing
