// `gatehold balance` over the real campaign: the tuning's promises hold for a few seeds, and bad options
// are refused in one line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path Assets = fs::path(GATEHOLD_SOURCE_DIR) / "assets";

// Whether the level file of campaign index `level` asks for tutorial hints.
bool IsTutorialLevel(int level) {
    // Follows the GameManager's _levels list from the main scene to the level's own file, so the
    // answer depends on the order of the campaign and not on file names. An index outside the list
    // throws.
    auto scene = nlohmann::json::parse(Testing::TempDir::Read(Assets / "scenes" / "main.json"));
    for (const auto& object : scene) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] != "GameManager") continue;
            auto path = component["_levels"].at(level)["asset"].get<std::string>();
            return !nlohmann::json::parse(Testing::TempDir::Read(Assets / path))
                        .value("TutorialList", nlohmann::json::array())
                        .empty();
        }
    }
    // ADD_FAILURE does not stop the test. The false returned after it makes the caller treat the
    // level as an ordinary one.
    ADD_FAILURE() << "no GameManager in the main scene";
    return false;
}

class BalanceReportTest : public ::testing::Test {
protected:
    // Standard output and error go to separate files, so that the progress written to the error
    // stream does not get into the JSON that the tests parse from `out`. Each run overwrites the
    // results of the one before. The result is -1 when the shell did not exit normally.
    int Run(const std::string& arguments) {
        std::string command = std::string("'") + GATEHOLD_BINARY + "' " + arguments + " >'" +
                              (temp.Path() / "out").string() + "' 2>'" + (temp.Path() / "err").string() + "'";
        int status = std::system(command.c_str());
        out = Testing::TempDir::Read(temp.Path() / "out");
        err = Testing::TempDir::Read(temp.Path() / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Testing::TempDir temp;
    std::string out;
    std::string err;
};

// Adds up runs and wins before dividing, so a rate weighs runs and not rows: 3 of 3 and 1 of 3
// give 4/6, about 0.67. A tally without runs has rate 0, which is also what a player name missing
// from a map yields.
struct Tally {
    int runs = 0;
    int wins = 0;
    double Rate() const { return runs ? static_cast<double>(wins) / runs : 0; }
    void Add(const nlohmann::json& row) {
        runs += row["runs"].get<int>();
        wins += row["wins"].get<int>();
    }
};

TEST_F(BalanceReportTest, TheCampaignKeepsItsPromisesOverThreeSeeds) {
    fs::path svg = temp.Path() / "balance.svg";
    ASSERT_EQ(Run("balance --seeds 3 --jobs 6 --json --svg '" + svg.string() + "'"), 0) << err;
    auto rows = nlohmann::json::parse(out);
    ASSERT_TRUE(rows.is_array());
    // There is one row per level and player, and six players: 60 rows mean 10 levels. A remainder
    // would make the level count below wrong.
    ASSERT_EQ(rows.size() % 6, 0u);
    const int levels = static_cast<int>(rows.size() / 6);
    // With fewer than ten levels the first five and the last five would overlap.
    ASSERT_GE(levels, 10);

    // With 20 levels the stretches are 0 to 4, 5 to 14 and 15 to 19.
    std::map<std::string, Tally> firstFive, middle, lastFive, all;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dump());
        ASSERT_EQ(row.size(), 7u);
        for (const char* key :
             {"level", "player", "runs", "wins", "medianSeconds", "medianPoints", "medianCoins"}) {
            EXPECT_TRUE(row.contains(key)) << key;
        }
        int level = row["level"].get<int>();
        std::string player = row["player"].get<std::string>();
        EXPECT_EQ(row["runs"], 3);
        if (player == "bot") {
            EXPECT_EQ(row["wins"], 3) << "the bot wins every level";
        }
        // Tutorial levels are left out: whether an idle player wins them is not checked.
        if (player == "idle" && !IsTutorialLevel(level)) {
            EXPECT_EQ(row["wins"], 0) << "nobody wins without a tap";
        }
        if (level < 5)
            firstFive[player].Add(row);
        else if (level >= levels - 5)
            lastFive[player].Add(row);
        else
            middle[player].Add(row);
        all[player].Add(row);
    }
    EXPECT_EQ(all.size(), 6u);
    // Five levels with three seeds make 15 runs, so at least 12 must be wins.
    EXPECT_GE(firstFive["novice"].Rate(), 0.8) << "a novice wins most of the first levels";
    EXPECT_GT(firstFive["novice"].Rate(), middle["novice"].Rate()) << "the campaign gets harder";
    EXPECT_LE(middle["novice"].Rate(), 0.9) << "a novice already loses some of the middle levels";
    EXPECT_GT(middle["novice"].Rate(), lastFive["novice"].Rate()) << "and harder still, not all at once";
    // The tolerance allows rates from 0.25 to 0.75, which is 4 to 11 wins in 15 runs.
    EXPECT_NEAR(lastFive["novice"].Rate(), 0.5, 0.25) << "a novice wins about half of the last levels";
    EXPECT_GT(all["expert"].Rate(), all["novice"].Rate()) << "skill pays";
    EXPECT_GE(all["expert"].Rate(), 0.95) << "an expert wins nearly every level";
    // A tie is accepted here, unlike between expert and novice.
    EXPECT_GE(all["average"].Rate(), all["novice"].Rate());
    std::string chart = Testing::TempDir::Read(svg);
    EXPECT_EQ(chart.rfind("<svg ", 0), 0u);
    for (const char* player : {"bot", "novice", "average", "expert", "random", "idle"}) {
        EXPECT_NE(chart.find(std::string(">") + player + "</text>"), std::string::npos) << player;
    }
}

TEST_F(BalanceReportTest, TheTableShowsEveryPlayerOfTheChosenLevels) {
    ASSERT_EQ(Run("balance --seeds 1 --levels 1-2"), 0) << err;
    EXPECT_NE(out.find("level 1 (1 seeds)"), std::string::npos) << out;
    EXPECT_NE(out.find("level 2 (1 seeds)"), std::string::npos) << out;
    // Levels count from 0, so the range 1-2 leaves out the campaign's first level. The space after
    // the number is part of the search.
    EXPECT_EQ(out.find("level 0 "), std::string::npos) << out;
    EXPECT_NE(out.find("  bot          1/1  100%"), std::string::npos) << out;
    EXPECT_NE(out.find("win rate by level"), std::string::npos) << out;
    // Two levels, six players and one seed make 12 runs.
    EXPECT_NE(err.find("2/12 runs"), std::string::npos) << "the progress bar, redrawn as runs end";
}

// A range plays exactly its own seeds: 1-2 is the same as the first two, 2-3 is another sample.
TEST_F(BalanceReportTest, ASeedRangePlaysThoseSeeds) {
    // Uses EXPECT because an ASSERT cannot return from a function that has a result. If the run
    // fails and prints nothing, the parse throws and ends the test.
    auto rows = [&](const std::string& seeds) {
        EXPECT_EQ(Run("balance --seeds " + seeds + " --levels 3 --json"), 0) << err;
        return nlohmann::json::parse(out);
    };
    auto firstTwo = rows("2");
    EXPECT_EQ(rows("1-2"), firstTwo);
    auto shifted = rows("2-3");
    ASSERT_EQ(shifted.size(), firstTwo.size());
    // Both reports cover two seeds, so the difference required next must come from which seeds
    // were played and not from how many.
    EXPECT_EQ(shifted[0]["runs"], 2);
    EXPECT_NE(shifted, firstTwo) << "the random tapper and the people draw from other seeds";
}

TEST_F(BalanceReportTest, BadOptionsAreOneLineAndExitCode2) {
    struct Case {
        std::string arguments;
        std::string says;
    };
    // Most cases expect only a part of the message, so the rest of its wording may change. The
    // last two leave out the subcommand: there --player is refused for an unknown name, and also
    // for a known one when --autoplay is missing.
    const Case cases[] = {
        {"balance --levels 5-999", "--levels: the campaign has levels 0 to"},
        {"balance --levels 3-1", "--levels"},
        {"balance --levels two", "--levels: expected A-B or A, not 'two'"},
        {"balance --seeds 0", "--seeds"},
        {"balance --seeds 5-3", "--seeds: expected N or A-B"},
        {"balance --seeds 0-4", "--seeds: expected N or A-B"},
        {"balance --seeds 1-20000", "at most 10000 seeds"},
        {"balance --seeds many", "--seeds: expected A-B or A, not 'many'"},
        {"balance --assets '" + temp.Path().string() + "'", "scenes/main.json"},
        {"--headless --autoplay --player nobody", "--player"},
        {"--headless --player novice", "--player"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.arguments);
        EXPECT_EQ(Run(test.arguments), 2);
        // One newline means one finished line, so a second message or a missing line end fails.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(test.says), std::string::npos) << err;
    }
}

TEST_F(BalanceReportTest, ARunThatEndsWithoutItsReportFailsTheReportAndSaysWhich) {
    fs::path assets = temp.Path() / "assets";
    fs::copy(Assets, assets, fs::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the broken level is fully on
    // disk before the run starts.
    std::ofstream(assets / "levels" / "level_01.json", std::ios::trunc) << "{ not json";
    EXPECT_EQ(Run("balance --seeds 1 --levels 1 --assets '" + assets.string() + "'"), 2);
    EXPECT_TRUE(out.empty()) << out;
    EXPECT_NE(err.find("gatehold balance: the run of level 1 for bot with seed 1 ended without a report"),
              std::string::npos)
        << err;
}

}  // namespace
