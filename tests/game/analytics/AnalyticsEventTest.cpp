/*
 * Checks the names that level events are built with, then follows one event through the SDK to the
 * outbox on disk, which is opened again as a separate reader.
 */
#include <gtest/gtest.h>

#include "game/analytics/AnalyticsEvent.h"
#include "kit/services/FirebaseKit.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

TEST(AnalyticsEventTest, NamesCarryTheLevelUnchangedInDecimal) {
    EXPECT_EQ(AnalyticsEvent::LevelStarted::Build(0).Name(), "level_started_0");
    EXPECT_EQ(AnalyticsEvent::LevelCompleted::Build(11).Name(), "level_completed_11");
    EXPECT_EQ(AnalyticsEvent::LevelFailed::Build(-1).Name(), "level_failed_-1");
    EXPECT_EQ(AnalyticsEvent::LevelStarted(2147483647).Name(), "level_started_2147483647");
}

class AnalyticsEventLogTest : public Testing::WorldTest {
protected:
    // The SDK is reached through static calls, so it is reset here and lets go of the folder
    // before the fixture, which owns that folder, is destroyed.
    void TearDown() override {
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDataFolder({});
        WorldTest::TearDown();
    }
    Testing::TempDir folder;
};

TEST_F(AnalyticsEventLogTest, LogSendsTheNameWithoutParametersOnceTheBackEndIsReady) {
    AnalyticsSdk::SetDataFolder(folder.Path());
    Create("Firebase").Add<ZeltoGameKit::Firebase::FirebaseKit>();
    // Logged before the frames below have run, yet it must arrive exactly once.
    AnalyticsEvent::LevelFailed::Build(3).Log();
    Frames(2);
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters(), 1);
    EXPECT_EQ(AnalyticsSdk::EventsWithParameters(), 0);
    std::string error;
    auto outbox = AnalyticsOutbox::OpenForReading(folder.Path(), error);
    ASSERT_TRUE(outbox) << error;
    auto stored = outbox->ReadAll();
    // The fatal check keeps stored[0] from being read in an empty list.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "level_failed_3");
}

}  // namespace
