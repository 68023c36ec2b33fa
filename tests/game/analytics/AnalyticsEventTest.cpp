/*
 * Checks how level events are named and what reaches the analytics outbox on disk. The first test
 * looks at names alone; the others log through a FirebaseKit object in a test world, run frames so
 * that the events are delivered, then open the outbox in a temporary folder and compare what was
 * stored. The SDK's counters and the replay source are static, so the fixture puts them back after
 * each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/FailedLevelReplays.h"
#include "kit/services/FirebaseKit.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;

namespace {

// The number is written without padding, a negative level keeps its minus sign after the
// underscore, and the largest 32-bit int passes whole.
TEST(AnalyticsEventTest, NamesCarryTheLevelUnchangedInDecimal) {
    EXPECT_EQ(AnalyticsEvent::LevelStarted::Build(0).Name(), "level_started_0");
    EXPECT_EQ(AnalyticsEvent::LevelCompleted::Build(11).Name(), "level_completed_11");
    EXPECT_EQ(AnalyticsEvent::LevelFailed::Build(-1).Name(), "level_failed_-1");
    EXPECT_EQ(AnalyticsEvent::LevelStarted(2147483647).Name(), "level_started_2147483647");
}

class AnalyticsEventLogTest : public Testing::WorldTest {
protected:
    // TurnOff is repeated here for a test that ends before its own call, since the replay callback
    // refers to a local of the test body.
    void TearDown() override {
        FailedLevelReplays::TurnOff();
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDataFolder({});
        WorldTest::TearDown();
    }
    // The events stored once the back end has sent them.
    std::vector<StoredAnalyticsEvent> Sent() {
        // The events were logged before any frame had run; these frames let the kit start and pass
        // them on before the outbox is opened.
        Frames(2);
        std::string error;
        auto outbox = AnalyticsOutbox::OpenForReading(folder.Path(), error);
        // An ASSERT macro returns without a value and cannot be used in this function, hence
        // EXPECT and the empty list.
        EXPECT_TRUE(outbox) << error;
        return outbox ? outbox->ReadAll() : std::vector<StoredAnalyticsEvent>{};
    }
    Testing::TempDir folder;
};

TEST_F(AnalyticsEventLogTest, LogSendsTheNameWithoutParametersOnceTheBackEndIsReady) {
    AnalyticsSdk::SetDataFolder(folder.Path());
    Create("Firebase").Add<ZeltoGameKit::Firebase::FirebaseKit>();
    AnalyticsEvent::LevelFailed::Build(3).Log();
    Frames(2);
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters(), 1);
    EXPECT_EQ(AnalyticsSdk::EventsWithParameters(), 0);
    std::string error;
    auto outbox = AnalyticsOutbox::OpenForReading(folder.Path(), error);
    ASSERT_TRUE(outbox) << error;
    auto stored = outbox->ReadAll();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "level_failed_3");
}

TEST_F(AnalyticsEventLogTest, AFailedLevelCarriesTheReplayOnlyWhenTurnedOnAndOnlyUpToItsBound) {
    AnalyticsSdk::SetDataFolder(folder.Path());
    Create("Firebase").Add<ZeltoGameKit::Firebase::FirebaseKit>();
    std::string replay;
    // The callback reads `replay` by reference, so each pass of the loop below changes what the
    // next failed level carries.
    FailedLevelReplays::TurnOn([&replay] { return replay; });
    struct Case {
        std::size_t bytes;
        nlohmann::json parameters;
    };
    // The outer braces of each expected value make an array with one object in it, the form in
    // which parameters are stored.
    const Case cases[] = {
        {10, {{{"name", "replay"}, {"value", std::string(10, 'r')}}}},
        {FailedLevelReplays::MaxBytes,
         {{{"name", "replay"}, {"value", std::string(FailedLevelReplays::MaxBytes, 'r')}}}},
        // Too large to send: the event says how large it was.
        {FailedLevelReplays::MaxBytes + 1,
         {{{"name", "replay_bytes"}, {"value", FailedLevelReplays::MaxBytes + 1}}}},
    };
    for (const Case& test : cases) {
        replay.assign(test.bytes, 'r');
        AnalyticsEvent::LevelFailed::Build(2).Log();
    }
    // The other events never carry it.
    AnalyticsEvent::LevelStarted::Build(2).Log();
    AnalyticsEvent::LevelCompleted::Build(2).Log();
    FailedLevelReplays::TurnOff();
    AnalyticsEvent::LevelFailed::Build(2).Log();

    auto stored = Sent();
    // Three failed levels with a replay source, then one started, one completed and one failed
    // without it: six events in the order of logging.
    ASSERT_EQ(stored.size(), std::size(cases) + 3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].bytes);
        EXPECT_EQ(stored[i].name, "level_failed_2");
        EXPECT_EQ(nlohmann::json::parse(stored[i].parameters), cases[i].parameters);
    }
    // The oversized replay counts here too, because its event still carries the replay_bytes
    // parameter.
    EXPECT_EQ(AnalyticsSdk::EventsWithParameters(), static_cast<int>(std::size(cases)));
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters(), 3);
    EXPECT_EQ(stored.back().name, "level_failed_2");
}

}  // namespace
