/*
 * Checks the counting of level events into started, completed and failed per level, and the three
 * forms the result takes: JSON, a text table and an SVG chart. Most tests feed event names
 * straight into a funnel through FunnelOf. The last two go through an outbox on disk instead,
 * where a missing or damaged file must give an error and no funnel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "game/analytics/LevelFunnel.h"
#include "game/analytics/LevelFunnelChart.h"
#include "platform/analytics_sdk/AnalyticsOutbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

LevelFunnel FunnelOf(std::initializer_list<const char*> names) {
    LevelFunnel funnel;
    for (auto* name : names) funnel.Count(name);
    return funnel;
}

TEST(LevelFunnelTest, CountsEachLevelsOutcomesAndIgnoresOtherNames) {
    // Level 1 gets two starts, one completion and one failure, a rate of 1/2 = 0.5. A rejected
    // name would show in the result if it were counted: 01 read as 1 would raise the starts to 3,
    // and +2, 2x or the prefixed name read as level 2 would add a fifth entry. The eleven-digit
    // number does not fit a 32-bit int.
    auto funnel = FunnelOf({"level_started_1", "level_failed_1", "level_started_1", "level_completed_1",
                            "level_started_0", "level_completed_0", "level_started_-1", "level_started_10",
                            // not level events as the game writes them
                            "test_event_name", "level_started_", "level_started_01", "level_started_+2",
                            "level_started_2x", "level_started_99999999999", "xlevel_started_2"});
    auto levels = funnel.Levels();
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].level, -1);
    EXPECT_EQ(levels[1].level, 0);
    EXPECT_EQ(levels[2].level, 1);
    EXPECT_EQ(levels[2].started, 2);
    EXPECT_EQ(levels[2].completed, 1);
    EXPECT_EQ(levels[2].failed, 1);
    EXPECT_EQ(levels[2].CompletionRate(), 0.5);
    EXPECT_EQ(levels[3].level, 10);
}

TEST(LevelFunnelTest, JsonAndTextGiveOneEntryPerLevelAndNoRateForALevelNeverStarted) {
    // Level 5 is completed but never started, so its rate has no divisor: null in JSON and a dash
    // in the text. Levels 3 and 4 have no events and get no entry.
    auto funnel = FunnelOf({"level_started_2", "level_completed_2", "level_started_2", "level_completed_5"});
    EXPECT_EQ(funnel.ToJson().dump(),
              R"([{"level":2,"started":2,"completed":1,"failed":0,"completionRate":0.5},)"
              R"({"level":5,"started":0,"completed":1,"failed":0,"completionRate":null}])");
    EXPECT_EQ(funnel.ToText(),
              " level  started  completed  failed  completion\n"
              "     2        2          1       0       50.0%\n"
              "     5        0          1       0           -\n");
    EXPECT_EQ(LevelFunnel().ToJson().dump(), "[]");
}

TEST(LevelFunnelTest, TheChartDrawsThreeBarsPerLevelOnOneScale) {
    auto svg = LevelFunnelChart::Svg(FunnelOf(
        {"level_started_0", "level_started_0", "level_failed_0", "level_started_1", "level_completed_1"}));
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the tag.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // The largest count (2) fills the plot's 240 units; a count of 1 fills half.
    EXPECT_NE(svg.find(R"(height="240" fill="#5b7bb8"><title>started: 2</title>)"), std::string::npos);
    EXPECT_NE(svg.find(R"(height="120" fill="#e0533d"><title>failed: 1</title>)"), std::string::npos);
    // A count of zero still gets a bar, of height 0, with its title.
    EXPECT_NE(svg.find(R"(height="0" fill="#4caf50"><title>completed: 0</title>)"), std::string::npos);
    EXPECT_NE(svg.find(">level 1<"), std::string::npos);
    // This is level 1, with one completion for one start; level 0 has none for two.
    EXPECT_NE(svg.find(">100% done<"), std::string::npos);
    EXPECT_NE(LevelFunnelChart::Svg(LevelFunnel()).find("no level events"), std::string::npos);
}

// Each legend entry starts after the one before it has room for its name, and all of it lies inside
// the chart, however few levels there are.
TEST(LevelFunnelTest, TheLegendFitsTheChartWhateverTheNumberOfLevels) {
    constexpr int CharWidth = 7;  // the chart's own allowance per character
    // The chart has no levels, then one, two and six; the narrow charts are where a legend could
    // run over the edge.
    for (auto funnel :
         {LevelFunnel(), FunnelOf({"level_started_0"}), FunnelOf({"level_started_0", "level_started_1"}),
          FunnelOf({"level_started_0", "level_started_1", "level_started_2", "level_started_3",
                    "level_started_4", "level_started_5"})}) {
        auto svg = LevelFunnelChart::Svg(funnel);
        SCOPED_TRACE(svg.substr(0, 120));
        std::smatch size;
        ASSERT_TRUE(std::regex_search(svg, size, std::regex(R"re(<svg [^>]*width="(\d+)")re")));
        int width = std::stoi(size[1]);
        // Legend entries are told from the chart's other texts by their y of 21. The pattern is a
        // named variable because the iterator keeps a pointer to it.
        std::regex label(R"re(<text x="(\d+)" y="21">(\w+)</text>)re");
        std::vector<std::string> names;
        int previousEnd = 0;
        for (std::sregex_iterator it(svg.begin(), svg.end(), label), end; it != end; ++it) {
            int x = std::stoi((*it)[1]);
            // "started" has 7 characters and takes 7 * 7 = 49 units: from x = 30 it would end at
            // 79, and the next entry would have to start beyond that.
            int labelEnd = x + CharWidth * static_cast<int>((*it)[2].length());
            EXPECT_GT(x, previousEnd) << (*it)[2];
            EXPECT_LE(labelEnd, width) << (*it)[2] << " is cut off";
            previousEnd = labelEnd;
            names.push_back((*it)[2]);
        }
        // Also catches a pattern that matches nothing, in which case the loop above would have
        // checked nothing.
        EXPECT_EQ(names, (std::vector<std::string>{"started", "completed", "failed"}));
    }
}

TEST(LevelFunnelTest, AFolderWithoutAnOutboxIsAnError) {
    Testing::TempDir folder;
    std::string error;
    EXPECT_FALSE(LevelFunnel::FromOutbox(folder.Path(), error));
    EXPECT_FALSE(error.empty());
}

// A report of a damaged outbox is refused, not a funnel of the events that could still be read: the file
// cut short, and the file overwritten in its middle (which opens, and fails only where the count reaches).
TEST(LevelFunnelTest, ADamagedOutboxIsAnErrorAndNotAPartialCount) {
    constexpr int Events = 2000;
    // One capture spans all the cases, so an unexpected log message from any of them fails the
    // check at the end.
    Testing::LogCapture log;
    Testing::TempDir folder;
    auto file = folder.Path() / "analytics.db";
    // Each case starts from a new file, so no damage carries over. The outbox is local to the
    // lambda and is gone before the damage is done to its file.
    auto writeOutbox = [&] {
        std::filesystem::remove(file);
        std::string error;
        auto outbox = Platform::AnalyticsOutbox::Open(folder.Path(), error);
        ASSERT_TRUE(outbox) << error;
        std::vector<Platform::StoredAnalyticsEvent> events;
        // The parameters alone come to 2000 * 200 = 400,000 bytes, so a third of the file lies
        // well inside the stored events.
        for (int i = 0; i < Events; ++i)
            events.push_back({std::to_string(i), 1, 1, "level_started_0", std::string(200, 'p')});
        ASSERT_TRUE(outbox->Append(events));
    };
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"intact", [] {}},
        {"cut short", [&] { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
        {"overwritten in its middle",
         [&] {
             // For a file of 300,000 bytes, bytes 100,000 to 199,999 are replaced. The start and
             // the end stay intact and the size is unchanged; opening for both input and output
             // keeps the old content.
             auto size = std::filesystem::file_size(file);
             std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(static_cast<std::streamoff>(size / 3));
             bytes << std::string(size / 3, 'z');
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        writeOutbox();
        damage();
        std::string error;
        auto funnel = LevelFunnel::FromOutbox(folder.Path(), error);
        // The undamaged file shows that all 2000 events are counted, so the refusals below come
        // from the damage.
        if (std::string(name) == "intact") {
            ASSERT_TRUE(funnel) << error;
            EXPECT_EQ(funnel->Levels().at(0).started, Events);
        } else {
            // The streamed text is evaluated only when the expectation fails, that is, when there
            // is a funnel to print.
            EXPECT_FALSE(funnel) << funnel->ToText();
            EXPECT_NE(error.find("malformed"), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(log.Unexpected().empty());
}

}  // namespace
