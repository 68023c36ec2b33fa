/*
 * Follows analytics events from LogEvent, through the wait for the Firebase back end, to the
 * outbox the SDK keeps in a temporary folder. A test starts the back end by adding a FirebaseKit
 * and runs frames until its app is set. It then checks the SDK's two counters, one for events with
 * a parameter list and one for those without, or reads the stored events back. The debug switch
 * and the SDK are shared static state, so TearDown resets them between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/analytics/AnalyticsKit.h"
#include "kit/services/FirebaseKit.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;
using ZeltoGameKit::Analytics::AnalyticsKit;
using ZeltoGameKit::Firebase::FirebaseKit;

namespace {

// A parameter of a kind the facade does not send.
class Flag final : public AnalyticsParameter {
public:
    Flag() : AnalyticsParameter("flag") {}
};

// Wraps a braced list in the shared pointer LogEvent takes. List({}) is an empty list, which is
// sent, while a null pointer is refused.
std::shared_ptr<AnalyticsParameterList> List(AnalyticsParameterList parameters) {
    return std::make_shared<AnalyticsParameterList>(std::move(parameters));
}

class AnalyticsKitTest : public Testing::WorldTest {
protected:
    void SetUp() override { AnalyticsSdk::SetDataFolder(folder.Path()); }
    void TearDown() override {
        AnalyticsKit::DebugLogEnabled = false;
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDataFolder({});
        WorldTest::TearDown();
    }
    FirebaseKit& StartBackEnd() { return Create("Firebase").Add<FirebaseKit>(); }
    void WaitUntilReady(FirebaseKit& kit) {
        // A failed ASSERT ends this helper but not the test that called it, so later checks still
        // run and may fail as a consequence.
        ASSERT_TRUE(FramesUntil([&] { return kit.app != nullptr; }, 5));
    }
    // What reached the outbox, after writing this frame's events.
    std::vector<StoredAnalyticsEvent> Stored() {
        AnalyticsSdk::Flush();
        std::string error;
        // ASSERT cannot be used in a function that returns a value, so a failed opening is noted
        // with EXPECT and an empty list goes back.
        auto outbox = AnalyticsOutbox::OpenForReading(folder.Path(), error);
        EXPECT_TRUE(outbox) << error;
        return outbox ? outbox->ReadAll() : std::vector<StoredAnalyticsEvent>{};
    }
    std::vector<std::string> StoredNames() {
        std::vector<std::string> names;
        for (auto& event : Stored()) names.push_back(event.name);
        return names;
    }

    // Outlives TearDown, so the SDK has been given an empty path before this object is destroyed.
    Testing::TempDir folder;
};

TEST_F(AnalyticsKitTest, EventsWaitForTheBackEndAndAreThenAllSentInOrder) {
    auto& kit = StartBackEnd();
    AnalyticsKit::LogEvent("level_started_0");
    AnalyticsKit::LogEvent("with_parameters", List({std::make_shared<AnalyticsParameter::Long>("score", 7)}));
    AnalyticsKit::LogEvent("level_started_0");
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters() + AnalyticsSdk::EventsWithParameters(), 0);

    WaitUntilReady(kit);
    EXPECT_EQ(StoredNames(),
              (std::vector<std::string>{"level_started_0", "with_parameters", "level_started_0"}));
    EXPECT_TRUE(log.Infos().empty());  // the debug line is off by default

    AnalyticsKit::LogEvent("level_completed_0");  // the back end is ready: handed over in the call
    // The two waiting events without parameters and this one make 3; the event with a list is in
    // the other counter.
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters(), 3);
}

TEST_F(AnalyticsKitTest, AfterAFailedStartNothingIsEverSent) {
    // Taking the folder away before the kit starts is what makes the start fail.
    AnalyticsSdk::SetDataFolder({});
    StartBackEnd();
    AnalyticsKit::LogEvent("early");
    Frames(2);
    EXPECT_TRUE(log.ExpectError("Could not resolve all Firebase dependencies: UnavailableNoDataFolder"));
    EXPECT_TRUE(log.ExpectError("Analytics: no data folder for the outbox"));
    AnalyticsKit::LogEvent("late", List({}));
    Frames(100);
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters() + AnalyticsSdk::EventsWithParameters(), 0);
    // The early event and the late one, logged after the failure, both wait. Other tasks may wait
    // as well, hence at least 2.
    EXPECT_GE(world.Scheduler().Waiting(), 2u);  // still waiting, not dropped
}

TEST_F(AnalyticsKitTest, ParametersKeepTheirOrderAndMissingOrUnknownEntriesAreSkipped) {
    // Two of the five entries drop out, the null pointer and the Flag, and the other 3 close up.
    // std::get throws when the variant holds another type, so the checks below fix the type of
    // each value too.
    auto converted = AnalyticsKit::ToSdkParameters(
        {std::make_shared<AnalyticsParameter::Long>("count", 3), nullptr, std::make_shared<Flag>(),
         std::make_shared<AnalyticsParameter::String>("mode", "hard"),
         std::make_shared<AnalyticsParameter::Double>("ratio", 0.25)});
    ASSERT_EQ(converted.size(), 3u);
    EXPECT_EQ(converted[0].name, "count");
    EXPECT_EQ(std::get<std::int64_t>(converted[0].value), 3);
    EXPECT_EQ(converted[1].name, "mode");
    EXPECT_EQ(std::get<std::string>(converted[1].value), "hard");
    EXPECT_EQ(converted[2].name, "ratio");
    EXPECT_EQ(std::get<double>(converted[2].value), 0.25);
}

TEST_F(AnalyticsKitTest, AnEmptyListStillTakesThePathWithParameters) {
    WaitUntilReady(StartBackEnd());
    AnalyticsKit::LogEvent("empty", List({}));
    EXPECT_EQ(AnalyticsSdk::EventsWithParameters(), 1);
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters(), 0);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].parameters, "[]");
}

// The switch is read when the event is sent, so turning it on while events wait still shows them.
TEST_F(AnalyticsKitTest, TheDebugLineIsWrittenWhenTheEventIsSent) {
    auto& kit = StartBackEnd();
    AnalyticsKit::LogEvent("level_started_0");
    AnalyticsKit::LogEvent(
        "test_event_name",
        List({std::make_shared<AnalyticsParameter::String>("test_string_parameter", "test_value"), nullptr,
              std::make_shared<AnalyticsParameter::Long>("test_long_parameter", 1000),
              std::make_shared<AnalyticsParameter::Double>("test_double_parameter", 10.5)}));
    AnalyticsKit::DebugLogEnabled = true;
    WaitUntilReady(kit);
    EXPECT_EQ(log.Infos(),
              (std::vector<std::string>{"Firebase Analytics - Event: level_started_0",
                                        "Firebase Analytics - Event: test_event_name, Parameters: "
                                        "[test_string_parameter=test_value, test_long_parameter=1000, "
                                        "test_double_parameter=10.5]"}));
}

TEST_F(AnalyticsKitTest, WithoutAKitOrAListTheEventFailsOnTheErrorLogAndIsNotSent) {
    AnalyticsKit::LogEvent("orphan");
    EXPECT_TRUE(
        log.ExpectError("Unhandled failure in a task: analytics event not sent: there is no FirebaseKit"));

    WaitUntilReady(StartBackEnd());
    // The debug line is switched on so that the empty log below proves something: an event refused
    // for its null list is not announced as sent.
    AnalyticsKit::DebugLogEnabled = true;
    AnalyticsKit::LogEvent("no_list", nullptr);
    EXPECT_TRUE(log.ExpectError(
        "Unhandled failure in a task: analytics event 'no_list' not sent: no parameter list"));
    EXPECT_TRUE(log.Infos().empty());
    EXPECT_EQ(AnalyticsSdk::EventsWithoutParameters() + AnalyticsSdk::EventsWithParameters(), 0);
}

}  // namespace
