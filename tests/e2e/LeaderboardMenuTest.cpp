// The kit's leaderboard panel in the real main scene: its two buttons come and go with the menu, and the
// player's finger opens the panel over the menu, closes it, and opens it again a step higher.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ButtonPress.h"
#include "kit/ui/leaderboards/Leaderboard.h"
#include "platform/core/Scenes.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/Window.h"
#include "tests/e2e/GameRun.h"
#include "tests/platform/window/OffscreenWindow.h"

namespace Testing {
namespace {

using ZeltoGameKitUI::Leaderboards::Leaderboard;

constexpr std::string_view OpenButton = "ShowLeaderboardButton";
constexpr std::string_view IncrementButton = "ShowLeaderboardIncrementButton";

struct Row {
    std::string position;
    std::string name;
    std::string points;
};

class LeaderboardMenuTest : public GameRun {
protected:
    void SetUp() override {
        // A headless run presses the start button the moment the menu shows; an offscreen run leaves the
        // menu to the player, as the window does.
        // A window first, the display probe only if it fails: the probe alone loads and unloads the graphics
        // driver, which leaves the driver's memory behind, while a window keeps the driver loaded.
        if (!Platform::Window::Open({Platform::WindowMode::Offscreen}) && !EglDisplayAvailable()) {
            GTEST_SKIP() << "no EGL display here: an offscreen run is impossible";
        }
        CommandLine options = Options();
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
    // The rank of `points` among the N names, where the name of rank r has N - r + 1 points.
    int RankOf(int points) const { return N() - points + 1; }
    int N() const { return static_cast<int>(names.size()); }

    // The player's row, and the name rows from 10 ranks above the player's down to 9 below, each with a
    // name of the file and its rank's points.
    void ExpectPlayerAmongRows(int points) const {
        const int rank = RankOf(points);
        EXPECT_EQ(PlayerRow().position, fmt::format("#{}", rank));
        EXPECT_EQ(PlayerRow().points, std::to_string(points));
        auto rows = Rows();
        ASSERT_EQ(rows.size(), 20u);
        for (int i = 0; i < 20; ++i) {
            const Row& row = rows[i];
            const int rowRank = rank - 10 + i;
            EXPECT_EQ(row.position, fmt::format("#{}", rowRank));
            EXPECT_EQ(row.points, std::to_string(N() - rowRank + 1)) << row.position;
            EXPECT_NE(std::find(names.begin(), names.end(), row.name), names.end())
                << row.position << " " << row.name;
        }
    }

    Platform::Ref<Leaderboard> panel;
    std::vector<std::string> names;
};

TEST_F(LeaderboardMenuTest, TheMenuButtonsOpenThePanelWithRowsAroundThePlayerAndItsCloseButtonHidesIt) {
    EXPECT_FALSE(PanelShown()) << "hidden until asked for";

    Press(OpenButton);
    ASSERT_TRUE(PanelShown());
    ExpectPlayerAmongRows(20);  // a new player's points

    Press("CloseButton");
    EXPECT_FALSE(PanelShown());

    Press(IncrementButton);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Platform::PreferenceStore::GetInt("LEADERBOARD_POINTS"), 30);
    ExpectPlayerAmongRows(30);  // and the earlier rows are gone, not stacked above the new ones

    // The open panel lies over the whole menu: a tap where the start button is beneath it starts nothing.
    ASSERT_TRUE(finger.Tap(*ButtonPress::ButtonPoint(ButtonPress::StartLevel)));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(State(), GameState::Menu);
}

TEST_F(LeaderboardMenuTest, TheLeaderboardButtonsLeaveWithTheMenu) {
    Press(ButtonPress::StartLevel);
    ASSERT_TRUE(FramesUntil([&] { return State() == GameState::Game; }, 120));
    EXPECT_FALSE(ButtonPress::ButtonPoint(OpenButton));
    EXPECT_FALSE(ButtonPress::ButtonPoint(IncrementButton));
    EXPECT_FALSE(PanelShown());
}

}  // namespace
}  // namespace Testing
