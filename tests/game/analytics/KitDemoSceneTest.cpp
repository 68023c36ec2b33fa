#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/analytics/AnalyticsModule.h"
#include "kit/services/AppTrackingTrasparencyKit.h"
#include "kit/services/FacebookKit.h"
#include "kit/services/FirebaseKit.h"
#include "kit/services/GameKitCore.h"
#include "kit/services/KitServicesModule.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/camera/CameraModule.h"
#include "platform/core/Scenes.h"
#include "platform/data/JsonSceneLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/social_sdk/SocialSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiModule.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// The kit demonstration scene of the real assets, loaded as build index 0 of a build list of its own.
class KitDemoSceneTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        UiModule::RegisterTypes();
        CameraModule::RegisterTypes();
        ZeltoGameKit::KitServicesModule::RegisterTypes();
        AnalyticsModule::RegisterTypes();
        PreferenceStore::Close();
        AnalyticsSdk::SetDataFolder(data.Path());
        fs::create_directories(assets.Path() / "scenes");
        fs::copy_file(fs::path(GATEHOLD_SOURCE_DIR) / "assets/scenes/kit_demo.json", assets.Path() / "scenes/kit_demo.json");
        std::ofstream(assets.Path() / "build.json") << R"(["scenes/kit_demo.json"])";
        auto loader = JsonSceneLoader::Open(std::make_shared<AssetLibrary>(assets.Path()));
        ASSERT_TRUE(loader);
        world.SetSceneLoader(loader);
        ASSERT_TRUE(world.LoadNow(0));
    }
    void TearDown() override {
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDataFolder({});
        SocialSdk::Reset();
        PreferenceStore::Close();
        WorldTest::TearDown();
    }
    Button& ButtonNamed(const std::string& name) {
        for (auto& button : Scenes::FindAll<Button>()) {
            if (button->Object().Name() == name) return *button;
        }
        throw std::runtime_error("no button " + name);
    }

    Testing::TempDir assets;
    Testing::TempDir data;
};

TEST_F(KitDemoSceneTest, TheKitObjectsAreKeptOnceAcrossReloads) {
    Frames(2);
    ASSERT_TRUE(world.LoadNow(0));
    Frames(2);
    EXPECT_EQ(Scenes::FindAll<ZeltoGameKit::Firebase::FirebaseKit>().size(), 1u);
    EXPECT_EQ(Scenes::FindAll<FacebookKit>().size(), 1u);
    EXPECT_EQ(Scenes::FindAll<ZeltoGameKit::AppTrackingTrasparency::AppTrackingTrasparencyKit>().size(), 1u);
    EXPECT_EQ(Scenes::FindAll<ZeltoGameKit::Core::GameKitCore>().size(), 1u);
    EXPECT_EQ(PreferenceStore::GetInt("APP_LAUNCHES"), 1);
    EXPECT_EQ(SocialSdk::ActivationCount(), 1);
}

TEST_F(KitDemoSceneTest, TheTwoButtonsSendTheTestEventWithoutAndWithParameters) {
    Frames(1);  // the demonstration wires its buttons at start
    ButtonNamed("TestAnalyticsEventButton").OnClick.Invoke();
    ButtonNamed("TestAnalyticsEventWithParametersButton").OnClick.Invoke();
    Frames(1);
    AnalyticsSdk::Flush();
    std::string error;
    auto outbox = AnalyticsOutbox::OpenForReading(data.Path(), error);
    ASSERT_TRUE(outbox) << error;
    auto stored = outbox->ReadAll();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "test_event_name");
    EXPECT_EQ(stored[0].parameters, "[]");
    EXPECT_EQ(stored[1].name, "test_event_name");
    EXPECT_EQ(stored[1].parameters,
              R"([{"name":"test_string_parameter","value":"test_value"},{"name":"test_long_parameter","value":1000},)"
              R"({"name":"test_double_parameter","value":10.5}])");
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters(), 1);
    EXPECT_EQ(AnalyticsSdk::EventsWithParameters(), 1);
}

}  // namespace
