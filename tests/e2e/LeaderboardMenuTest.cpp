// The kit's leaderboard panel in the real main scene: its button comes and goes with the menu, the
// player's finger opens the panel over the menu and closes it, the player ranks by the best score among
// names 10 points apart, and a given seed shows the same names.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ButtonPress.h"
#include "game/match/CacheManager.h"
#include "kit/ui/leaderboards/Leaderboard.h"
#include "platform/core/Scenes.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/GlobalRandom.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/Window.h"
#include "tests/e2e/GameRun.h"
#include "tests/platform/window/OffscreenWindow.h"

namespace Testing {
namespace {

using ZeltoGameKitUI::Leaderboards::Leaderboard;

constexpr std::string_view OpenButton = "ShowLeaderboardButton";
constexpr std::string_view IncrementButton = "ShowLeaderboardIncrementButton";
constexpr int PointsPerRank = 10;

struct Row {
    std::string position;
    std::string name;
    std::string points;
};

class LeaderboardMenuTest : public GameRun {
protected:
    void SetUp() override { StartAt(Options()); }

    void StartAt(CommandLine options) {
        // A headless run presses the start button the moment the menu shows; an offscreen run leaves the
        // menu to the player, as the window does.
        // A window first, the display probe only if it fails: the probe alone loads and unloads the graphics
        // driver, which leaves the driver's memory behind, while a window keeps the driver loaded.
        if (!Platform::Window::Open({Platform::WindowMode::Offscreen}) && !EglDisplayAvailable()) {
            GTEST_SKIP() << "no EGL display here: an offscreen run is impossible";
        }
        options.Headless = false;
        options.Offscreen = true;
        Start(options);
        ASSERT_TRUE(FramesUntil([] { return ButtonPress::ButtonPoint(OpenButton).has_value(); }, 600));
        ASSERT_EQ(State(), GameState::Menu);
        panel = Platform::Scenes::FindFirst<Leaderboard>();
        ASSERT_TRUE(panel);
        names =
            nlohmann::json::parse(std::ifstream(AssetsFolder() / "resources/Json/leaderboard.json"))["Items"]
                .get<std::vector<std::string>>();
        ASSERT_GE(names.size(), 30u);
    }

    // A tap at the centre of the named button: the frame of the press, that of the release (the click), one
    // more.
    void Press(std::string_view name) {
        ASSERT_TRUE(ButtonPress::ButtonPoint(name)) << name << " is not on the screen";
        ASSERT_TRUE(finger.PressButton(name));
        Frame();
        Frame();
        Frame();
    }

    bool PanelShown() const {
        return panel->Transform().Find("LeaderboardContent")->Object().ActiveInHierarchy();
    }

    static std::string Text(const Platform::Transform& row, std::string_view label) {
        return row.Find(label)->Object().Get<Platform::TextLabel>()->Text();
    }
    Row PlayerRow() const {
        auto row = panel->Transform().Find("LeaderboardContent/LeaderboardPanel/PlayerRow");
        return {Text(*row, "Position"), Text(*row, "Name"), Text(*row, "Points")};
    }
    // The generated rows still in the scroll content, top down.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        auto content = panel->Transform().Find("LeaderboardContent/LeaderboardPanel/Viewport/Rows");
        for (auto& child : content->Children()) {
            if (child->Object().IsDestroying()) continue;
            rows.push_back({Text(*child, "Position"), Text(*child, "Name"), Text(*child, "Points")});
        }
        return rows;
    }
    // The rank of `points` among the N names, where the name of rank r has (N - r + 1) * 10 points.
    int RankOf(int points) const { return N() - points / PointsPerRank + 1; }
    int N() const { return static_cast<int>(names.size()); }

    // The player's row, and the name rows from 10 ranks above the player's down to 9 below (cut at the
    // list's ends), each with a name of the file and its rank's points.
    void ExpectPlayerAmongRows(int points) const {
        const int rank = RankOf(points);
        EXPECT_EQ(PlayerRow().position, fmt::format("#{}", rank));
        EXPECT_EQ(PlayerRow().points, std::to_string(points));
        const int first = std::max(1, rank - 10);
        const int last = std::min(N(), rank + 9);
        auto rows = Rows();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(last - first + 1));
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const Row& row = rows[i];
            const int rowRank = first + i;
            EXPECT_EQ(row.position, fmt::format("#{}", rowRank));
            EXPECT_EQ(row.points, std::to_string((N() - rowRank + 1) * PointsPerRank)) << row.position;
            EXPECT_NE(std::find(names.begin(), names.end(), row.name), names.end())
                << row.position << " " << row.name;
        }
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> shown;
        for (auto& row : Rows()) shown.push_back(row.name);
        return shown;
    }

    Platform::Ref<Leaderboard> panel;
    std::vector<std::string> names;
};

TEST_F(LeaderboardMenuTest, TheMenuButtonOpensThePanelWithRowsAroundThePlayerAndItsCloseButtonHidesIt) {
    EXPECT_FALSE(PanelShown()) << "hidden until asked for";
    EXPECT_FALSE(ButtonPress::ButtonPoint(IncrementButton)) << "the kit's +10 button is its demonstration's";

    Press(OpenButton);
    ASSERT_TRUE(PanelShown());
    ExpectPlayerAmongRows(20);  // a new player's points

    Press("CloseButton");
    EXPECT_FALSE(PanelShown());

    // The open panel lies over the whole menu: a tap where the start button is beneath it starts nothing.
    Press(OpenButton);
    ASSERT_TRUE(finger.Tap(*ButtonPress::ButtonPoint(ButtonPress::StartLevel)));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(State(), GameState::Menu);
}

TEST_F(LeaderboardMenuTest, APlayersBestScoreRanksThemAndAGivenSeedShowsTheSameNames) {
    CommandLine seeded = Options("seeded");
    seeded.Seed = 7;  // as `--seed 7` gives it
    Platform::GlobalRandom::SetSeedGiven(true);
    std::filesystem::create_directories(seeded.DataDir);
    ASSERT_TRUE(Platform::PreferenceStore::Open(seeded.DataDir));
    CacheManager::SaveBestScoreIfNeeded(455);
    Platform::PreferenceStore::Close();
    std::vector<std::string> shown;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        StartAt(seeded);
        Press(OpenButton);
        ExpectPlayerAmongRows(455);
        if (run == 0) shown = RowNames();
    }
    EXPECT_EQ(RowNames(), shown);
    Platform::GlobalRandom::SetSeedGiven(false);
}

TEST_F(LeaderboardMenuTest, TheLeaderboardButtonsLeaveWithTheMenu) {
    Press(ButtonPress::StartLevel);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }, 120));
    EXPECT_FALSE(ButtonPress::ButtonPoint(OpenButton));
    EXPECT_FALSE(ButtonPress::ButtonPoint("ShopButton"));
    EXPECT_FALSE(PanelShown());
}

}  // namespace
}  // namespace Testing
