// Replays: a recorded run plays back to the same result lines wherever it is played, and a replay is only
// played on the data it was recorded on.
#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/DataVersion.h"
#include "app/ReplayFile.h"
#include "platform/analytics_sdk/AnalyticsOutbox.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/GateholdProcess.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

class ReplayTest : public GameRun {
protected:
    // The executable on the real assets (or `assets`) with a data folder of its own, `name`.
    GateholdProcess Gatehold(const std::string& name, const std::string& arguments,
                             const fs::path& assets = AssetsFolder()) {
        return GateholdProcess::Run(fmt::format("{} --assets '{}' --data-dir '{}'", arguments,
                                                assets.string(), (temp.Path() / name).string()));
    }
    fs::path File(const std::string& name) const { return temp.Path() / name; }
};

TEST_F(ReplayTest, ARecordedRunPlaysBackToTheSameResultsHeadlessAndOffscreen) {
    // The bot's three levels, then a run whose taps come from a script: the recordings hold every input,
    // whoever made it, and the stored progress each run started from (the second starts at level 3).
    auto bot = Gatehold("player", fmt::format("--headless --autoplay --levels 3 --seed 7 --record '{}'",
                                              File("bot.replay").string()));
    ASSERT_EQ(bot.exitCode, 0) << bot.out;
    ASSERT_EQ(bot.results.size(), 3u) << bot.out;
    std::ofstream(File("taps.script"))
        << "frame 200 tap 270 480\nframe 600 tap-gate 0\nframe 800 tap-gate 0\n";
    auto scripted =
        Gatehold("player", fmt::format("--headless --script '{}' --frames 900 --record '{}'",
                                       File("taps.script").string(), File("taps.replay").string()));
    ASSERT_EQ(scripted.exitCode, 0) << scripted.out;

    for (auto [replay, recorded] : {std::pair{"bot.replay", &bot}, std::pair{"taps.replay", &scripted}}) {
        // Played in a new player's folder: the player's own progress is not what the replay starts from.
        auto again = Gatehold("other", fmt::format("--headless --replay '{}'", File(replay).string()));
        EXPECT_EQ(again.exitCode, 0) << again.out;
        EXPECT_EQ(again.results, recorded->results) << replay;
    }
    // Drawn again offscreen for pictures (the short one: software rendering is slow).
    auto drawn = Gatehold("other", fmt::format("--offscreen --replay '{}' --screenshot '{}'",
                                               File("taps.replay").string(), File("last.png").string()));
    EXPECT_EQ(drawn.exitCode, 0) << drawn.out;
    EXPECT_EQ(drawn.results, scripted.results);
    EXPECT_GT(fs::file_size(File("last.png")), 0u);
}

TEST_F(ReplayTest, AReplayOfOtherDataOrNoReplayAtAllIsRefusedWithOneLine) {
    auto run =
        Gatehold("player", fmt::format("--headless --autoplay --record '{}'", File("run.replay").string()));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::string error;
    auto replay = ReplayFile::Load(File("run.replay"), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_FALSE(replay->inputs.empty());

    // The same assets with one level changed by a byte are another data version.
    fs::copy(AssetsFolder(), File("assets"), fs::copy_options::recursive);
    std::ofstream(File("assets") / "levels" / "level_05.json", std::ios::app) << " ";
    auto other = Gatehold("player", fmt::format("--headless --replay '{}'", File("run.replay").string()),
                          File("assets"));
    EXPECT_EQ(other.exitCode, CommandLine::BadInputExitCode);
    auto changed = DataVersion::Of(File("assets"));
    EXPECT_NE(changed, replay->dataVersion);
    EXPECT_EQ(other.out, fmt::format("--replay {}: recorded on data version {}, these assets are {}\n",
                                     File("run.replay").string(), replay->dataVersion, changed));
    EXPECT_EQ(other.results, std::vector<std::string>{});

    std::ofstream(File("notes.txt")) << "{\"seed\": 1}";
    auto notReplay = Gatehold("player", fmt::format("--headless --replay '{}'", File("notes.txt").string()));
    EXPECT_EQ(notReplay.exitCode, CommandLine::BadInputExitCode);
    EXPECT_EQ(notReplay.out,
              fmt::format("--replay {}: not a replay of this game\n", File("notes.txt").string()));
}

TEST_F(ReplayTest, AFailedLevelsAnalyticsEventCarriesAReplayOfTheLossWhenTurnedOn) {
    // The random player loses level 0 on seed 5.
    const std::string run = "--headless --autoplay --player random --levels 1 --seed 5";
    auto lost = Gatehold("on", run + " --analytics-replays");
    ASSERT_EQ(lost.exitCode, 0) << lost.out;
    ASSERT_EQ(lost.results.size(), 1u) << lost.out;
    ASSERT_TRUE(lost.results[0].starts_with("level 0: LevelFailed")) << "pick a seed the player loses on";
    auto quiet = Gatehold("off", run);
    ASSERT_EQ(quiet.results, lost.results);

    auto failedEvents = [this](const std::string& folder) {
        std::string error;
        auto outbox = Platform::AnalyticsOutbox::OpenForReading(temp.Path() / folder, error);
        EXPECT_TRUE(outbox) << error;
        std::vector<nlohmann::json> parameters;
        for (auto& event : outbox ? outbox->ReadAll() : std::vector<Platform::StoredAnalyticsEvent>{}) {
            if (event.name == "level_failed_0") parameters.push_back(nlohmann::json::parse(event.parameters));
        }
        return parameters;
    };
    // Off by default: the event is its name alone.
    EXPECT_EQ(failedEvents("off"), std::vector<nlohmann::json>{nlohmann::json::array()});
    auto on = failedEvents("on");
    ASSERT_EQ(on.size(), 1u);
    ASSERT_EQ(on[0].size(), 1u);
    EXPECT_EQ(on[0][0]["name"], "replay");
    // The maker plays the loss again from the event alone, elsewhere.
    std::ofstream(File("loss.replay")) << on[0][0]["value"].get<std::string>();
    auto again = Gatehold("maker", fmt::format("--headless --replay '{}'", File("loss.replay").string()));
    EXPECT_EQ(again.exitCode, 0) << again.out;
    EXPECT_EQ(again.results, lost.results);
}

}  // namespace
}  // namespace Testing
