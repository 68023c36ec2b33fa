/*
 * Loads the shipped kit demonstration scene into a test world and drives it through its own
 * buttons. The fixture copies the scene and resources into a temporary assets folder, points the
 * static services at temporary folders and loads the scene as index 0. The tests then reload it,
 * press the analytics buttons and read the outbox, or open and close the leaderboard. Frames are
 * run between the steps because the scene's objects do their wiring and updates there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/analytics/AnalyticsModule.h"
#include "kit/services/AppTrackingTrasparencyKit.h"
#include "kit/services/FacebookKit.h"
#include "kit/services/FirebaseKit.h"
#include "kit/services/GameKitCore.h"
#include "kit/services/KitServicesModule.h"
#include "kit/ui/leaderboards/LeaderboardsModule.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationModule.h"
#include "platform/camera/CameraModule.h"
#include "platform/core/Scenes.h"
#include "platform/data/AppResources.h"
#include "platform/data/JsonSceneLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/social_sdk/SocialSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiModule.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// The kit demonstration scene and the resources of the real assets, the scene loaded as build index 0 of a
// build list of its own.
class KitDemoSceneTest : public Testing::WorldTest {
protected:
    // The order matters: component types are registered and the assets root and analytics folder
    // are set before LoadNow builds the scene that depends on them.
    void SetUp() override {
        UiModule::RegisterTypes();
        CameraModule::RegisterTypes();
        AnimationModule::RegisterTypes();
        ZeltoGameKit::KitServicesModule::RegisterTypes();
        ZeltoGameKitUI::Leaderboards::LeaderboardsModule::RegisterTypes();
        AnalyticsModule::RegisterTypes();
        // Nothing left open by an earlier test may carry over, as the reload test expects a launch
        // count of exactly 1.
        PreferenceStore::Close();
        AnalyticsSdk::SetDataFolder(data.Path());
        fs::path real = fs::path(GATEHOLD_SOURCE_DIR) / "assets";
        fs::create_directories(assets.Path() / "scenes");
        fs::copy_file(real / "scenes/kit_demo.json", assets.Path() / "scenes/kit_demo.json");
        fs::copy(real / "resources", assets.Path() / "resources", fs::copy_options::recursive);
        // The scene is the list's single entry, which makes it index 0 for LoadNow.
        std::ofstream(assets.Path() / "build.json") << R"(["scenes/kit_demo.json"])";
        AppResources::SetAssetsRoot(assets.Path());
        auto loader = JsonSceneLoader::Open(std::make_shared<AssetLibrary>(assets.Path()));
        ASSERT_TRUE(loader);
        world.SetSceneLoader(loader);
        ASSERT_TRUE(world.LoadNow(0));
    }
    // These services are static and outlive the fixture. They are turned away from the temporary
    // folders here, before the members that own those folders are destroyed.
    void TearDown() override {
        AppResources::SetAssetsRoot("assets");
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDataFolder({});
        SocialSdk::Reset();
        PreferenceStore::Close();
        WorldTest::TearDown();
    }
    // Returns the first match in the active scene, inactive objects included: LeaderboardContent
    // is found while still hidden. Objects being destroyed are passed over, since they can remain
    // in the list for a while. A missing name throws, which GoogleTest reports as a failure of the
    // test.
    SceneObject& Named(const std::string& name) {
        for (auto& object : world.ActiveScene().Objects()) {
            if (object->Name() == name && !object->IsDestroying()) return *object;
        }
        throw std::runtime_error("no object " + name);
    }
    // Searches by the name of the object that holds the button. CloseButton is asked for only
    // after the panel has been shown.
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
    // The second load brings the scene's kit objects in again. After two frames one of each kind
    // must be left, and the launch count and activation count must still be 1, so the duplicates
    // may not repeat the start-up work.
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
    // Flush comes before the outbox is opened for reading, so that events still held by the SDK
    // are stored by then.
    AnalyticsSdk::Flush();
    std::string error;
    auto outbox = AnalyticsOutbox::OpenForReading(data.Path(), error);
    ASSERT_TRUE(outbox) << error;
    auto stored = outbox->ReadAll();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "test_event_name");
    // An event without parameters is stored with an empty array, not an empty string.
    EXPECT_EQ(stored[0].parameters, "[]");
    EXPECT_EQ(stored[1].name, "test_event_name");
    // The comparison is by text, so the order of the parameters and the number formats count: 1000
    // stays an integer and 10.5 keeps its fraction.
    EXPECT_EQ(
        stored[1].parameters,
        R"([{"name":"test_string_parameter","value":"test_value"},{"name":"test_long_parameter","value":1000},)"
        R"({"name":"test_double_parameter","value":10.5}])");
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters(), 1);
    EXPECT_EQ(AnalyticsSdk::EventsWithParameters(), 1);
}

// The shipped names (100), row template and animator: an increment from the first 20 points ranks the
// player 71st among 20 rows and plays the climb.
TEST_F(KitDemoSceneTest, TheLeaderboardButtonsShowTheShippedPanel) {
    Frames(1);
    EXPECT_FALSE(Named("LeaderboardContent").ActiveSelf());
    ButtonNamed("ShowLeaderboardIncrementButton").OnClick.Invoke();
    Frames(1);
    EXPECT_TRUE(Named("LeaderboardContent").ActiveSelf());
    // The player is #71 and the first row is #61, so the list begins ten places above the player.
    EXPECT_EQ(Named("PlayerRow").Transform().Find("Position")->Object().Get<TextLabel>()->Text(), "#71");
    auto& rows = Named("Rows").Transform().Children();
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front()->Find("Position")->Object().Get<TextLabel>()->Text(), "#61");
    EXPECT_EQ(rows.front()->Find("Points")->Object().Get<TextLabel>()->Text(), "40");
    EXPECT_FALSE(rows.front()->Find("Name")->Object().Get<TextLabel>()->Text().empty());
    EXPECT_EQ(Named("Leaderboard").Get<AnimationController>()->CurrentStateName(0), "Climb");
    // No frame is run after this press: closing must hide the content at once, while opening was
    // given a frame.
    ButtonNamed("CloseButton").OnClick.Invoke();
    EXPECT_FALSE(Named("LeaderboardContent").ActiveSelf());
}

}  // namespace
