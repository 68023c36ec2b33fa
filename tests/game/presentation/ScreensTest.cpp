/*
 * Drives the game's screens in a test world and reads back which canvases are visible and what
 * their labels say. A test brings the world to the menu or into play, then acts through the match
 * manager, a pressed button or a handler called directly, and compares label text with stored
 * progress or expected numbers. Labels that count up or time out need frames stepped between the
 * action and the check, while canvas switches are checked at once. Stored levels and coins that a
 * test starts from are written before the world loads, so that the first screens already show
 * them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/match/CacheManager.h"
#include "game/presentation/CoinTextHandler.h"
#include "game/presentation/UI.h"
#include "game/presentation/UIFeedbackHandler.h"
#include "platform/core/Clock.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/presentation/ScreensWorld.h"

using Platform::Clock;

namespace {

class ScreensTest : public Testing::ScreensWorld {
protected:
    // Names from CanvasNames that are visible now. Comparing the whole set catches a canvas left
    // on by mistake as well as a missing one. A canvas outside that list, such as Overlay, does
    // not appear here and needs its own check.
    std::set<std::string> ShownCanvases() {
        std::set<std::string> shown;
        for (const char* name : CanvasNames) {
            if (Shown(name)) shown.insert(name);
        }
        return shown;
    }
    UIFeedbackHandler& Praise() { return *Find("PraiseText").Get<UIFeedbackHandler>(); }
    // The time is per frame, not in total: Step(0.25f, 4) runs four frames and passes one second.
    void Step(float seconds, int count = 1) { world.StepFrames(count, seconds); }
};

TEST_F(ScreensTest, EachMatchStateShowsItsCanvasesAndLeavesOthersAlone) {
    LoadToMenu();
    EXPECT_EQ(ShownCanvases(), std::set<std::string>{"Menu"}) << "the replayed state shows at start";
    // Hidden by hand, so that a state change which switched it back on would show up in the loop
    // below.
    Find("Overlay").SetActive(false);

    struct Case {
        GameState state;
        std::set<std::string> shown;
    };
    // The rows run in order on the same screens, so a row starts from what the one before left.
    // Empty expects Game because the Game row precedes it; moved behind Menu, it would have to
    // expect Menu.
    const Case cases[] = {
        {GameState::Loading, {"Loading"}},
        {GameState::Game, {"Game"}},
        {GameState::Empty, {"Game"}},  // no change
        {GameState::Menu, {"Menu"}},
        {GameState::FinalFight, {"Game"}},
        {GameState::LevelCompleted, {"LevelCompleted"}},
        {GameState::LevelFailed, {"Game", "LevelFailed"}},
    };
    for (const auto& [state, shown] : cases) {
        SCOPED_TRACE(Platform::NameOf(state));
        // Binds the state directly, without moving the manager, so states can follow in an order
        // no match would take. The manager's own link to the screens is checked after the loop.
        Screens().BindGameState(state);
        EXPECT_EQ(ShownCanvases(), shown);
        EXPECT_FALSE(Shown("Overlay")) << "a canvas outside the five is never touched";
    }
    Manager().StartLevel();
    EXPECT_EQ(ShownCanvases(), std::set<std::string>{"Game"}) << "the screens follow the manager's state";
}

TEST_F(ScreensTest, ButtonsPressedThroughThePointerStartContinueAndRetry) {
    LoadToMenu();
    EXPECT_EQ(Text("LevelText"), "LEVEL 1");
    Press("StartButton");
    EXPECT_EQ(Manager().GameState(), GameState::Game);

    Manager().LevelCompleted();
    Press("NextLevelButton");
    // The menu returns after a scene reload that takes some frames, hence the wait with a limit of
    // 100.
    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 100));
    // The stored level counts from zero: 1 is the second level, which the label shows as LEVEL 2.
    EXPECT_EQ(CacheManager::GetLevel(), 1);
    EXPECT_EQ(Text("LevelText"), "LEVEL 2") << "the reloaded screens show the next level";

    Manager().StartLevel();
    Manager().LevelFailed();
    Press("RetryButton");
    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 100));
    EXPECT_EQ(CacheManager::GetLevel(), 1);
    // Three rounds of loading scene 0 and then scene 1: the first start, the next level and the
    // retry. The retry reloads like the others but leaves the stored level at 1.
    EXPECT_EQ(loader->loaded, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST_F(ScreensTest, APressOnAHiddenScreenDoesNothing) {
    LoadToMenu();
    Press("RetryButton");
    Press("NextLevelButton");
    EXPECT_EQ(CacheManager::GetLevel(), 0);
    // Just the pair from the first load: neither press started a reload.
    EXPECT_EQ(loader->loaded, (std::vector<int>{0, 1}));
}

TEST_F(ScreensTest, PointsCountUpOverASecondThroughWholeNumbers) {
    LoadToMenu();
    EXPECT_EQ(Text("PointsText"), "0");
    Screens().PlayAddPointsAnimation(GameScore(10, 25));
    std::vector<int> shown;
    for (int frame = 0; frame < 60; ++frame) {
        Frames();
        shown.push_back(std::stoi(Text("PointsText")));
    }
    // Index 29 is the 30th of 60 frames, half of the one-second count.
    EXPECT_GT(shown[29], 10) << "halfway it is between the two";
    EXPECT_LT(shown[29], 25);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GE(shown.front(), 10);
    EXPECT_GE(std::set<int>(shown.begin(), shown.end()).size(), 8u) << "it counts, it does not jump";
    EXPECT_EQ(shown.back(), 25);
    // Half a second past the end, the label must rest at 25 and not run on.
    Frames(30);
    EXPECT_EQ(Text("PointsText"), "25");
}

// Rounded to the nearest whole number: counting from 0 to 1, the label reads 1 once the count passes one
// half, which the easing reaches well before the end and after the start.
TEST_F(ScreensTest, TheCountUpShowsTheNearestWholeNumber) {
    LoadToMenu();
    Screens().PlayAddPointsAnimation(GameScore(0, 1));
    int framesAtOne = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames();
        framesAtOne += Text("PointsText") == "1";
    }
    // An even count rounded to nearest would read 1 for about 30 of the 60 frames. The wide bounds
    // leave room for easing, yet rule out both truncating and rounding up.
    EXPECT_GE(framesAtOne, 20) << "a truncated count reads 1 only at the very end";
    EXPECT_LE(framesAtOne, 55) << "nor rounded up";
}

TEST_F(ScreensTest, AKillCountsTheLabelUpToTheManagersPoints) {
    settings->PointsPerEnemyKilled = 15;
    StartGame();
    Enemy& killed = NewEnemy();
    NewEnemy();  // one left alive: no final fight yet
    Manager().OnEnemyKilledByGate(killed);
    int points = Manager().Points().CurrentPoints;
    // With no points the label's starting 0 would match, and the test would pass without a
    // count-up.
    ASSERT_GT(points, 0);
    // One frame more than the 60 of the count-up, so the final value is on the label.
    Frames(61);
    EXPECT_EQ(Text("PointsText"), std::to_string(points));
}

// The label names what the next kill pays: the run's length, held at the campaign's cap when it has one
// (the cap is read at every step of the run).
TEST_F(ScreensTest, TheComboLabelShowsTheMultiplierAKillPays) {
    StartGame();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 10; ++i) enemies.push_back(&NewEnemy());  // the last one left alive: no final fight
    // Pairs of cap and expected label, where cap 0 means no cap. The kills add up to 1, 2, 3, 5,
    // 6, 7, 8 and 9. At 6 and 7 the cap of 2 holds the label at x2, at 8 the cap of 3 gives x3,
    // and the last row lifts the cap to show that the run kept counting underneath: x9.
    const std::pair<int, std::string> kills[] = {{0, ""},         {0, "COMBO x2"}, {0, "COMBO x3"},
                                                 {0, "COMBO x5"}, {2, "COMBO x2"}, {2, "COMBO x2"},
                                                 {3, "COMBO x3"}, {0, "COMBO x9"}};
    // Serves as both the number of kills so far and the index of the next enemy to kill.
    int killed = 0;
    for (auto& [cap, label] : kills) {
        settings->ComboMultiplierCap = cap;
        // The fourth step leaps from 3 to 5 kills.
        for (int i = killed == 3 ? 2 : 1; i > 0; --i) Manager().OnEnemyKilledByGate(*enemies[killed++]);
        EXPECT_EQ(Text("ComboText"), label) << "cap " << cap << ", " << killed << " kills";
    }
    Manager().FinalFight();
    EXPECT_EQ(Text("ComboText"), "") << "the final fight pays no combo";
}

TEST_F(ScreensTest, LevelLabelCountsFromOne) {
    CacheManager::SaveLevel(4);
    LoadToMenu();
    EXPECT_EQ(Text("LevelText"), "LEVEL 5");
}

TEST_F(ScreensTest, DefeatedEnemiesAndEarnedAlliesBringPraise) {
    LoadToMenu();
    EXPECT_EQ(Text("PraiseText"), "") << "the label starts empty";
    for (auto* event : {&Manager().OnEnemyDefeated, &Manager().OnAllyEarned}) {
        // Clears the first event's praise, or its text would let the second event pass without
        // doing anything.
        Praise().DeactivateFeedbackLabel();
        event->Invoke();
        EXPECT_TRUE(Text("PraiseText") == "GREAT!" || Text("PraiseText") == "NICE!") << Text("PraiseText");
    }
}

TEST_F(ScreensTest, PraiseEmptiesOnceItsTimeHasPassedOnScaledTime) {
    StartGame();
    Frames();  // the play screen's first frame starts the praise, empty
    UIFeedbackHandler& praise = Praise();
    praise.ShowRandomFeedbackLabel();
    // A quarter is exact in binary, so four steps add up to exactly 1.0. The praise ends when its
    // second is exceeded, which takes the fifth step.
    Step(0.25f, 4);
    EXPECT_NE(Text("PraiseText"), "") << "exactly one second has not run out";
    Step(0.25f);
    EXPECT_EQ(Text("PraiseText"), "");
    EXPECT_FALSE(praise.IsTextOn());

    praise.ShowRandomFeedbackLabel();
    Step(0.25f, 2);
    praise.ShowRandomFeedbackLabel();
    // Now 1.5 seconds after the first praise but 1.0 after the second: a timer that was not
    // restarted would have emptied the label.
    Step(0.25f, 4);
    EXPECT_NE(Text("PraiseText"), "") << "a second praise gets a full second of its own";
    Step(0.25f);
    EXPECT_EQ(Text("PraiseText"), "");

    praise.ShowRandomFeedbackLabel();
    Clock::SetTimeScale(0);
    // 25 seconds of frames, none of which count at time scale 0.
    Step(0.25f, 100);
    EXPECT_NE(Text("PraiseText"), "") << "a paused game holds the praise";
    Clock::SetTimeScale(1);
    Step(0.25f, 5);
    EXPECT_EQ(Text("PraiseText"), "");
}

TEST_F(ScreensTest, PraiseWithoutTextsOrLabelShowsNothing) {
    LoadToMenu();
    UIFeedbackHandler& praise = Praise();
    praise.LabelList.clear();
    praise.ShowRandomFeedbackLabel();
    EXPECT_FALSE(praise.IsTextOn());
    // With texts to choose from again, the missing label is the one reason left for showing
    // nothing.
    praise.LabelList = {"WOW!"};
    praise.FeedbackLabel.Reset();
    praise.ShowRandomFeedbackLabel();
    praise.DeactivateFeedbackLabel();
    EXPECT_FALSE(praise.IsTextOn());
    EXPECT_EQ(Text("PraiseText"), "");
}

TEST_F(ScreensTest, CoinLabelFollowsTheStoredCoins) {
    Platform::PreferenceStore::SetInt(CacheManager::CoinsKey, 7);
    LoadToMenu();
    auto& coins = Create("CoinsText");
    coins.Add<Platform::TextLabel>();
    coins.Add<CoinTextHandler>();
    Frames();
    EXPECT_EQ(Text("CoinsText"), "7");
    // No frame runs before the next check: saving coins must update the label at once.
    CacheManager::SaveCoins(12);
    EXPECT_EQ(Text("CoinsText"), "12");
    Manager().StartLevel();
    Manager().LevelCompleted();
    EXPECT_EQ(Text("CoinsText"), std::to_string(CacheManager::GetCoins()))
        << "the level's credit shows on the win screen";
    // Shows that the level really credited coins; otherwise the label could match simply by
    // staying at 12.
    EXPECT_GT(CacheManager::GetCoins(), 12);
}

// The screens' data sets how long the count-up takes, and where the "+N" starts and how far it rises.
TEST_F(ScreensTest, TheCountUpAndTheRisingScoreTakeTheirTimesAndPlacesFromData) {
    settings->PointsPerEnemyKilled = 10;
    StartGame();
    data.Set(Screens(), "_pointsAnimationSeconds", 0.25);
    data.Set(Screens(), "_pointsPopupSeconds", 0.25);
    data.Set(Screens(), "_pointsPopupOffset", {1, 2, 0});
    data.Set(Screens(), "_pointsPopupRise", 4);
    // The kill starts both animations, so the times and places are set before it.
    Manager().OnEnemyKilledByGate(NewEnemy());
    // A quarter of a second is 15 frames at 60 a second, plus one to be past the end.
    Frames(16);
    EXPECT_EQ(Text("PointsText"), "10") << "done within a quarter of a second, not the default second";
    // The gate at 0 plus the offset (1, 2, 0), raised by 4, gives (1, 6, 0).
    EXPECT_EQ(Find("ScorePopupText").Transform().Position(), glm::vec3(1, 6, 0)) << "the gate stands at 0";
}

// A double-gate level: each score's "+N" rises by the gate nearest the soldier that scored it, clear of
// the spot where the coins of the kill are born (the soldier, which the gate's middle stops).
class TwoGateScreensTest : public ScreensTest {
protected:
    // Puts a second gate at x = 12 into the level scene, beside the one at 0.
    void AddToLevelScene(Testing::SceneBuilder& scene) override {
        Testing::AddGate(scene, "SecondGate", {12, 0, 0});
    }
};

TEST_F(TwoGateScreensTest, TheScoreRisesOverTheGateThatScoredIt) {
    settings->PointsPerEnemyKilled = 10;
    settings->PointsPerAllyWithTreasure = 20;
    StartGame();
    auto& popup = Find("ScorePopupText").Transform();
    // Soldier position and the gate expected to show its score: 11 is 1 from the gate at 12 and 11
    // from the one at 0. The cases switch gates back and forth, so a popup that stayed where it
    // last was would fail.
    for (auto [x, gateX] : {std::pair{11.0f, 12.0f}, std::pair{-1.5f, 0.0f}, std::pair{13.0f, 12.0f}}) {
        SCOPED_TRACE(x);
        Enemy& enemy = NewEnemy();
        enemy.Transform().SetPosition({x, 0, 1});
        Manager().OnEnemyKilledByGate(enemy);
        Frames();
        EXPECT_EQ(Text("ScorePopupText"), "+10");
        // The two bounds accept 2.5 to 4.5 to either side of the gate. Around 0 that ends at 4.5
        // and around 12 it begins at 7.5, so a popup at the wrong gate cannot pass.
        EXPECT_LT(std::abs(popup.Position().x - gateX), 4.5f) << "by its own gate, of two 12 apart";
        EXPECT_GT(std::abs(popup.Position().x - gateX), 2.5f) << "and beside its middle, off the coins";
    }
    Ally& carrier = NewAlly(true);
    // At x = 10 the carrier is 2 from the second gate and 10 from the first. Its z of -4 lies
    // across the gates from the enemies' z of 1, so the choice must work from both sides.
    carrier.Transform().SetPosition({10, 0, -4});
    Manager().OnAllyJoinedFormation(carrier);
    Frames();
    EXPECT_EQ(Text("ScorePopupText"), "+20");
    EXPECT_LT(std::abs(popup.Position().x - 12), 4.5f)
        << "a treasure carrier, behind the gate it came through";
}

}  // namespace
