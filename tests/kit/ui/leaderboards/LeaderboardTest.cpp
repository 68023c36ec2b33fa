/*
 * Runs the leaderboard panel from a scene fixture and reads back what a player would see: row
 * labels, the player's own row, positions and the animator state. The fixture class writes a names
 * resource, loads the panel and shows it, while the tests set the points in the preference store
 * beforehand. Rank is one more than the number of names with strictly more points, and the visible
 * rows are a window around that rank, cut at both ends of the list. Later tests cover the shuffle,
 * refused name files and the buttons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/ui/leaderboards/Leaderboard.h"
#include "kit/ui/leaderboards/LeaderboardsModule.h"
#include "platform/animation/AnimationModule.h"
#include "platform/core/Scenes.h"
#include "platform/data/AppResources.h"
#include "platform/data/JsonSceneLoader.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/GlobalRandom.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiModule.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using namespace Platform;
using ZeltoGameKitUI::Leaderboards::Leaderboard;
namespace fs = std::filesystem;

namespace {

// With one point per rank the best name has 100 points and the last has 1; the expected ranks and
// row ranges below rest on this.
constexpr int Names = 100;
constexpr float RowHeight = 100;  // the player row's height in the fixture
// Must match the fixture scene like the row height, since the lift is measured from here.
constexpr float PlayerRestY = 150;

struct Row {
    std::string position;
    std::string name;
    std::string points;
};

std::string LabelText(SceneObject& row, const char* child) {
    auto label = row.Transform().Find(child);
    return label ? label->Object().Get<TextLabel>()->Text() : "<none>";
}

Row RowOf(SceneObject& row) {
    return {LabelText(row, "Position"), LabelText(row, "Name"), LabelText(row, "Points")};
}

// The panel of tests/kit/ui/leaderboards/fixture, with a names resource written by the test.
class LeaderboardTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        UiModule::RegisterTypes();
        AnimationModule::RegisterTypes();
        ZeltoGameKitUI::Leaderboards::LeaderboardsModule::RegisterTypes();
        // Drops points stored by an earlier test, so a panel starts from the 20 points it uses
        // when nothing is stored.
        PreferenceStore::Close();
        GlobalRandom::Seed(5);
        AppResources::SetAssetsRoot(resources.Path());
        nlohmann::json names = nlohmann::json::array();
        for (int i = 0; i < Names; ++i) names.push_back("Name " + std::to_string(i));
        WriteNames(nlohmann::json{{"Items", names}}.dump());
    }
    void TearDown() override {
        // The root moves off the temporary folder here, while that member still exists; members
        // are destroyed only after TearDown.
        AppResources::SetAssetsRoot("assets");
        PreferenceStore::Close();
        WorldTest::TearDown();
    }
    // Replaces the whole file. A test that has already loaded names must also set the assets root
    // again, or the names read before stay in use.
    void WriteNames(const std::string& text) {
        fs::create_directories(resources.Path() / "resources/Json");
        std::ofstream(resources.Path() / "resources/Json/leaderboard.json", std::ios::trunc) << text;
    }
    // Loads the panel and runs its start; other offsets than the scene's 10 and 10 come from a copy of it.
    void LoadPanel(std::optional<std::pair<int, int>> topAndBottomOffsets = std::nullopt) {
        if (!topAndBottomOffsets) return LoadPanelWith({});
        LoadPanelWith(
            {{"_topOffset", topAndBottomOffsets->first}, {"_bottomOffset", topAndBottomOffsets->second}});
    }
    // The same with the panel's fields in `fields` set to other values.
    void LoadPanelWith(const nlohmann::json& fields) {
        auto fixture = fs::path(GATEHOLD_SOURCE_DIR) / "tests/kit/ui/leaderboards/fixture";
        if (!fields.empty()) {
            // Copies the original again on each call, so fields changed by an earlier load in the
            // same test do not linger.
            fs::copy(fixture, offsetFixture.Path(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            auto scenePath = offsetFixture.Path() / "scenes/panel.json";
            auto scene = nlohmann::json::parse(std::ifstream(scenePath));
            // Finds the panel by place: the third component of the first object. Reordering the
            // fixture scene would send these fields to another component.
            scene[0]["components"][2].update(fields);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the loader opens it.
            std::ofstream(scenePath, std::ios::trunc) << scene.dump();
            fixture = offsetFixture.Path();
        }
        auto loader = JsonSceneLoader::Open(std::make_shared<AssetLibrary>(fixture));
        // A failed ASSERT leaves only this helper; the calling test goes on and then fails in
        // Named or in its own checks.
        ASSERT_TRUE(loader);
        world.SetSceneLoader(loader);
        ASSERT_TRUE(world.LoadNow(0));
        Frames(1);
    }
    SceneObject& Named(const std::string& name) {
        for (auto& object : world.ActiveScene().Objects()) {
            // Skips an object whose destruction is pending, so a name shared with its replacement
            // finds the live one.
            if (object->Name() == name && !object->IsDestroying()) return *object;
        }
        throw std::runtime_error("no object " + name);
    }
    Leaderboard& Board() { return *Named("Leaderboard").Get<Leaderboard>(); }
    // The frame's end removes the rows of the previous show.
    void Show(bool increment = false) {
        increment ? Board().ShowLeaderBoardIncrement() : Board().ShowLeaderBoard();
        Frames(1);
    }
    // Copies the texts in child order. Call it after a frame has passed since the show, or rows of
    // the previous show may still be among the children.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (auto& child : Named("Rows").Transform().Children()) rows.push_back(RowOf(child->Object()));
        return rows;
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (auto& row : Rows()) names.push_back(row.name);
        return names;
    }
    Row Player() { return RowOf(Named("Player")); }
    float PlayerLiftInRows() {
        // The result is in rows: a player row at y 350 gives (350 - 150) / 100 = 2.
        return (Named("Player").Get<RectangleTransform>()->AnchoredPosition().y - PlayerRestY) / RowHeight;
    }
    float ContentOffsetInRows() {
        return Named("Rows").Get<RectangleTransform>()->AnchoredPosition().y / RowHeight;
    }
    bool Shown() { return Named("Content").ActiveSelf(); }
    std::string AnimatorState() {
        return Named("Leaderboard").Get<AnimationController>()->CurrentStateName(0);
    }

    Testing::TempDir resources;
    Testing::TempDir offsetFixture;
};

// Name i has N - i points and rank i + 1; the rows run from 10 ranks above the player's to 9 below it.
TEST_F(LeaderboardTest, RowsSurroundThePlayersRankAndThePlayerRowRisesNearTheTop) {
    LoadPanel();
    EXPECT_FALSE(Shown());
    struct Case {
        std::optional<int> points;  // none: nothing stored (20)
        const char* rank;
        int first;
        int end;
        float lift;
    };
    // With 20 points, 80 names have more, so the rank is #81 and the window runs from index 80 -
    // 10 = 70 up to, but not including, 90. With 91 points the index is 9, the start is cut to 0
    // and the end is 19, which leaves 19 rows.
    for (auto c : {Case{std::nullopt, "#81", 70, 90, 0}, Case{90, "#11", 0, 20, 0}, Case{91, "#10", 0, 19, 0},
                   Case{99, "#2", 0, 11, 1}, Case{100, "#1", 0, 10, 2},
                   Case{130, "#1", 0, 10, 2},    // beyond the list: first, above every name
                   Case{99, "#2", 0, 11, 1}}) {  // the lift is not added up from show to show
        SCOPED_TRACE(c.rank);
        // The row without points has to come first, since the later ones leave a value in the
        // store.
        if (c.points) PreferenceStore::SetInt("LEADERBOARD_POINTS", *c.points);
        Show();
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Player().position, c.rank);
        EXPECT_EQ(Player().points, std::to_string(c.points.value_or(20)));
        EXPECT_EQ(Player().name, "You");
        auto rows = Rows();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.end - c.first));
        for (int k = 0; k < c.end - c.first; ++k) {
            EXPECT_EQ(rows[k].position, "#" + std::to_string(c.first + k + 1));
            EXPECT_EQ(rows[k].points, std::to_string(Names - c.first - k));
        }
        // Two rows less than the top offset of 10, and the same for every rank, even where the
        // window is cut.
        EXPECT_FLOAT_EQ(ContentOffsetInRows(), 8);
        EXPECT_FLOAT_EQ(PlayerLiftInRows(), c.lift);
    }
    EXPECT_EQ(AnimatorState(), "Still");
}

// Unequal offsets tell the rows above the player's rank from those below it, and which offset scrolls.
TEST_F(LeaderboardTest, TheTopOffsetCountsRowsAboveThePlayerAndPlacesTheContentTheBottomOneRowsBelow) {
    struct Case {
        int top;
        int bottom;
        int points;
        int first;
        int end;
        float contentRows;
    };
    // For offsets 3 and 6 with 20 points, index 80 gives rows 80 - 3 = 77 up to 80 + 6 = 86, and
    // the content sits 3 - 2 = 1 row down. In the last row 90 + 30 would pass the end, so the
    // window stops at 100.
    for (auto c : {Case{3, 6, 20, 77, 86, 1}, Case{6, 3, 20, 74, 83, 4}, Case{3, 6, 98, 0, 8, 1},
                   Case{6, 3, 5, 89, 98, 4}, Case{2, 30, 10, 88, 100, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "top " << c.top << ", bottom " << c.bottom << ", points " << c.points);
        PreferenceStore::SetInt("LEADERBOARD_POINTS", c.points);
        LoadPanel(std::pair{c.top, c.bottom});
        Show();
        auto rows = Rows();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.end - c.first));
        EXPECT_EQ(rows.front().position, "#" + std::to_string(c.first + 1));
        EXPECT_EQ(rows.back().position, "#" + std::to_string(c.end));
        EXPECT_FLOAT_EQ(ContentOffsetInRows(), c.contentRows);
    }
}

// Names spaced 10 points apart rank a game's scores in the hundreds among the same 100 names; a player
// between two names ranks below the better one.
TEST_F(LeaderboardTest, PointsPerRankSpaceTheNamesPointsAndRankThePlayerAmongThem) {
    LoadPanelWith({{"_pointsPerRank", 10}});
    struct Case {
        int points;
        int rank;
    };
    // 96 names have 50 points or more, so both 40 and 45 rank #97; at 40 the player ties with a
    // name and takes its rank. With 5 points all 100 names are better, which gives #101, one past
    // the list.
    for (auto c : {Case{40, 97}, Case{45, 97}, Case{910, 10}, Case{10, 100}, Case{5, 101}, Case{1000, 1}}) {
        SCOPED_TRACE(c.points);
        PreferenceStore::SetInt("LEADERBOARD_POINTS", c.points);
        Show();
        EXPECT_EQ(Player().position, "#" + std::to_string(c.rank));
        EXPECT_EQ(Player().points, std::to_string(c.points));
        for (auto& row : Rows()) {
            int rank = std::stoi(row.position.substr(1));
            // Works back from the printed rank: #97 must show (100 - 97 + 1) * 10 = 40 points.
            EXPECT_EQ(row.points, std::to_string((Names - rank + 1) * 10)) << row.position;
        }
    }
}

TEST_F(LeaderboardTest, AnIncrementStoresThePointsFirstAndScrollsUnlessThePlayerWasFirst) {
    LoadPanel();
    Show(true);
    // Nothing was stored, so the increment of 10 starts from the default 20.
    EXPECT_EQ(PreferenceStore::GetInt("LEADERBOARD_POINTS"), 30);
    EXPECT_EQ(Player().position, "#71");
    EXPECT_EQ(Player().points, "30");
    ASSERT_EQ(Rows().size(), 20u);
    EXPECT_EQ(Rows().front().position, "#61");
    EXPECT_EQ(Rows().back().position, "#80");
    EXPECT_EQ(AnimatorState(), "Scrolling");

    // The rank before the increment decides: from #6 the player reaches #1 and the list still scrolls.
    for (auto [points, scrolls] : {std::pair{100, false}, std::pair{95, true}}) {
        SCOPED_TRACE(points);
        PreferenceStore::SetInt("LEADERBOARD_POINTS", points);
        LoadPanel();  // a fresh panel and animator
        Show(true);
        EXPECT_EQ(PreferenceStore::GetInt("LEADERBOARD_POINTS"), points + 10);
        EXPECT_EQ(Player().position, "#1");
        EXPECT_EQ(AnimatorState(), scrolls ? "Scrolling" : "Still");
    }
}

TEST_F(LeaderboardTest, EachPanelShufflesTheNamesOnceAndKeepsThatOrder) {
    // 90 points put the player at index 10, so the window starts exactly at the top and holds
    // indexes 0 to 19.
    PreferenceStore::SetInt("LEADERBOARD_POINTS", 90);  // rows of the first 20 names
    LoadPanel();
    Show();
    auto first = RowNames();
    std::set<std::string> distinct(first.begin(), first.end());
    // A set drops repeats, so 20 entries show that the shuffle moved names around without using
    // one twice.
    EXPECT_EQ(distinct.size(), 20u);
    for (auto& name : first) EXPECT_EQ(name.rfind("Name ", 0), 0u) << name;
    Show();
    EXPECT_EQ(RowNames(), first);

    // A new panel in the same test draws its own order, unlike the second show above.
    LoadPanel();
    Show();
    EXPECT_NE(RowNames(), first);
}

// Runs without a given seed shuffle anew each time; a given seed repeats the order.
TEST_F(LeaderboardTest, TheShuffleRepeatsOnlyUnderAGivenSeed) {
    PreferenceStore::SetInt("LEADERBOARD_POINTS", 90);
    // Seeds with 5 in either case, so only the flag can explain whether two runs agree.
    auto namesOfARunSeeded = [&](bool given) {
        GlobalRandom::SetSeedGiven(given);
        GlobalRandom::Seed(5);
        LoadPanel();
        Show();
        return RowNames();
    };
    EXPECT_EQ(namesOfARunSeeded(true), namesOfARunSeeded(true));
    EXPECT_NE(namesOfARunSeeded(false), namesOfARunSeeded(false));
    // The flag is global and would otherwise make the shuffles of later tests repeat.
    GlobalRandom::SetSeedGiven(false);
}

TEST_F(LeaderboardTest, NamesThatCannotBeLoadedLeaveThePanelHiddenAndAreTriedAgain) {
    struct Case {
        const char* text;  // nullptr: no resource
        const char* error;
    };
    // The four cases are a missing file, JSON that breaks off, items that are not strings, and an
    // object without the Items key.
    for (auto c : {Case{nullptr, "Cannot load resource 'Json/leaderboard': no file"},
                   Case{"{\"Items\": [", "Leaderboard names 'Json/leaderboard' cannot be read: "},
                   Case{"{\"Items\": [1, 2]}", "Leaderboard names 'Json/leaderboard' cannot be read: "},
                   Case{"{\"Names\": []}", "Leaderboard names 'Json/leaderboard' cannot be read: "}}) {
        SCOPED_TRACE(c.text ? c.text : "no resource");
        // Clears the points raised by the case before, so each case goes from 20 to 30 again.
        PreferenceStore::Close();
        if (c.text) {
            WriteNames(c.text);
        } else {
            fs::remove(resources.Path() / "resources/Json/leaderboard.json");
        }
        AppResources::SetAssetsRoot(resources.Path());  // forgets what was read before
        LoadPanel();
        EXPECT_TRUE(log.ExpectError(c.error));  // at start
        // The second attempt must report the error again; a panel that remembered the first
        // failure would stay silent here.
        Show(true);
        EXPECT_TRUE(log.ExpectError(c.error));
        EXPECT_EQ(log.Unexpected().size(), 0u);
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(PreferenceStore::GetInt("LEADERBOARD_POINTS"), 30);  // raised before the load failed
        log.Clear();
    }
}

// Every name becomes a row: a file of more names, or longer ones, than the panel takes is refused whole
// with one line that says where; at the limits it shows.
TEST_F(LeaderboardTest, NamesBeyondTheirLimitsOrAKeyWrittenTwiceAreRefusedWithOneLine) {
    // Only the last name gets the length `bytes`, so count and length can be set apart: 10001
    // names with a last one of 3 bytes break the count limit alone. `count` must be at least 1 for
    // back() to exist.
    auto names = [](std::size_t count, std::size_t bytes) {
        std::vector<std::string> items(count, "Ann");
        items.back() = std::string(bytes, 'n');
        return nlohmann::json{{"Items", items}}.dump();
    };
    struct Case {
        std::string text;
        std::string error;  // empty: shown
    };
    const std::string prefix = "Leaderboard names 'Json/leaderboard' cannot be read: ";
    for (const auto& c :
         {Case{names(10000, 256), ""},
          Case{names(10001, 3), prefix + "Items: 10001 names are more than the limit of 10000"},
          Case{names(2, 257), prefix + "Items[1]: a name of 257 bytes is longer than the limit of 256"},
          Case{R"({"Items": ["Ann"], "Items": ["Bo"]})",
               prefix + "the key 'Items' is written twice in one object"}}) {
        SCOPED_TRACE(c.error);
        PreferenceStore::Close();
        WriteNames(c.text);
        AppResources::SetAssetsRoot(resources.Path());
        LoadPanel();
        Show();
        EXPECT_EQ(Shown(), c.error.empty());
        if (!c.error.empty()) {
            ASSERT_FALSE(log.Errors().empty());
            // Compares the whole line, so wording, place and numbers all have to match.
            EXPECT_EQ(log.Errors().front(), c.error);
            EXPECT_TRUE(log.ExpectError(c.error));
        }
        EXPECT_EQ(log.Unexpected().size(), 0u);
        log.Clear();
    }
}

TEST_F(LeaderboardTest, TheDemonstrationButtonsShowThePanelAndItsCloseButtonHidesIt) {
    LoadPanel();
    // Raises the button's event directly, so the test covers the scene's wiring of the buttons and
    // not pointer input.
    auto click = [&](const char* name) { Named(name).Get<Button>()->OnClick.Invoke(); };
    int closes = 0;
    Board().onClose.AddListener([&] { ++closes; });
    click("Show");
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(PreferenceStore::HasKey("LEADERBOARD_POINTS"));  // a plain show stores nothing
    click("Close");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Shown());
    click("ShowIncrement");
    EXPECT_TRUE(Shown());
    // 30 is the default 20 plus one increment, which fits the plain show before having stored
    // nothing.
    EXPECT_EQ(PreferenceStore::GetInt("LEADERBOARD_POINTS"), 30);
    Board().Close();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closes, 1);  // closing in code does not raise onClose
}

}  // namespace
