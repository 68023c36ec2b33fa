// The tuning of the whole campaign: the bot wins every level, the same seed plays the same run, and a
// player who never taps loses most levels, in the final fight, for want of allies.
#include <fmt/format.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/e2e/GameRun.h"
#include "tests/e2e/GateholdProcess.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

// The levels of the game manager's list in the main scene.
int CampaignLength() {
    std::string error;
    auto scene = Platform::AssetLibrary(GameRun::AssetsFolder()).ReadJson("scenes/main.json", error);
    for (const auto& object : scene.value_or(nlohmann::json::array())) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] == "GameManager") return static_cast<int>(component["_levels"].size());
        }
    }
    return 0;
}

using ProcessRun = GateholdProcess;
ProcessRun Gatehold(const std::string& arguments) {
    return GateholdProcess::Run(arguments);
}

class CampaignTest : public GameRun {};

TEST_F(CampaignTest, TheBotWinsEveryLevelAndTheSameSeedPlaysItAlike) {
    const int levels = CampaignLength();
    ASSERT_GE(levels, 20);
    ProcessRun runs[2];
    for (int i = 0; i < 2; ++i) {
        fs::path folder = temp.Path() / fmt::format("run{}", i);
        fs::create_directories(folder);
        runs[i] = Gatehold(fmt::format(
            "--headless --autoplay --levels {} --seed 1 --assets '{}' --data-dir '{}' "
            "--report '{}'",
            levels, AssetsFolder().string(), (folder / "data").string(), (folder / "report.json").string()));
        ASSERT_EQ(runs[i].exitCode, 0) << runs[i].out;
    }
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_NE(runs[0].out.find("GameManager - New Game State: Menu\n"), std::string::npos);

    ASSERT_EQ(runs[0].results.size(), static_cast<std::size_t>(levels)) << runs[0].out;
    auto report = nlohmann::json::parse(std::ifstream(temp.Path() / "run0" / "report.json"));
    ASSERT_EQ(report.size(), runs[0].results.size());
    for (int level = 0; level < levels; ++level) {
        const auto& line = runs[0].results[level];
        EXPECT_TRUE(line.starts_with(fmt::format("level {}: LevelCompleted points ", level))) << line;
        const auto& entry = report[level];
        EXPECT_EQ(line,
                  fmt::format("level {}: {} points {} coins {} seconds {:.2f}", entry["level"].get<int>(),
                              entry["result"].get<std::string>(), entry["points"].get<int>(),
                              entry["coins"].get<int>(), entry["seconds"].get<double>()));
    }
}

TEST_F(CampaignTest, APlayerWhoNeverTapsLosesMostLevelsInTheFinalFightAndWinsNone) {
    const int levels = CampaignLength();
    int failed = 0;
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        CommandLine options = Options(fmt::format("level {}", level));
        StoreLevel(options, level);
        Start(options);
        bool finalFight = false;
        // The run ends by itself: with a result, or held for good by a hint that asks for a tap.
        for (int frame = 0; frame < 20000 && app->Running(); ++frame) {
            Frame();
            finalFight |= State() == GameState::FinalFight;
        }
        ASSERT_FALSE(app->Running());
        EXPECT_NE(LastMatch().State, GameState::LevelCompleted);
        if (LastMatch().State != GameState::LevelFailed) continue;
        ++failed;
        EXPECT_TRUE(finalFight) << "the shut gate keeps enemies from the castle";
    }
    EXPECT_GT(failed, levels / 2);
}

}  // namespace
}  // namespace Testing
