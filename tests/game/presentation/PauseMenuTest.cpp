// The pause of a match in the real main scene: what it freezes, what it blocks, how it shares the time
// scale with a tutorial hint's hold, and what leaving the level for the menu keeps.
#include <gtest/gtest.h>

#include "app/GateTargets.h"
#include "game/gate/Gate.h"
#include "game/presentation/HapticManager.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/SoundManager.h"
#include "game/soldiers/Enemy.h"
#include "platform/core/Clock.h"
#include "tests/game/presentation/LooksWorld.h"

namespace Testing {
namespace {

using Platform::Clock;

constexpr int GateLayer = 8;

class PauseMenuTest : public LooksWorld {
protected:
    void TearDown() override {
        Clock::SetTimeScale(1);
        LooksWorld::TearDown();
    }
    // Play until the shut gate's kills have paid coins beyond `coins`.
    void PlayUntilCoinsAbove(int coins) {
        Manager().StartLevel();
        ASSERT_TRUE(FramesUntil([&] { return CacheManager::GetCoins() > coins; }, 5000));
    }
    std::vector<glm::vec3> SoldierPlaces() {
        std::vector<glm::vec3> places;
        for (auto& enemy : Manager().Enemies())
            if (enemy) places.push_back(enemy->Transform().Position());
        for (auto& ally : Manager().Allies())
            if (ally) places.push_back(ally->Transform().Position());
        return places;
    }
    void TapGate() {
        auto point = GateTargets(GateLayer).TapPoint(0);
        ASSERT_TRUE(point);
        Platform::Pointer::Press(*point);
        Frames();
        Platform::Pointer::Release(*point);
        Frames();
    }
    PauseMenu& Pause() { return *Platform::Scenes::FindFirst<PauseMenu>(); }
};

TEST_F(PauseMenuTest, APauseFreezesTheMatchAndKeepsTapsOffTheGateUntilResumed) {
    EXPECT_FALSE(Shown("PauseButton")) << "no pause on the menu";
    PlayUntilCoinsAbove(100);
    ASSERT_TRUE(Shown("PauseButton"));
    Press("PauseButton");
    ASSERT_TRUE(Pause().IsPaused());
    EXPECT_EQ(Clock::TimeScale(), 0);
    EXPECT_TRUE(Shown("ResumeButton"));
    EXPECT_FALSE(Shown("PauseButton"));

    auto places = SoldierPlaces();
    ASSERT_FALSE(places.empty());
    int points = Manager().Points().CurrentPoints;
    auto gate = GateTargets::Gates().front();
    GateState doors = gate->GateState();
    TapGate();
    Frames(300);
    EXPECT_EQ(SoldierPlaces(), places);
    EXPECT_EQ(Manager().Points().CurrentPoints, points);
    EXPECT_EQ(gate->GateState(), doors) << "a tap under the panel moved the gate";
    EXPECT_EQ(Manager().GameState(), GameState::Game);

    Press("ResumeButton");
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_EQ(Clock::TimeScale(), 1);
    EXPECT_FALSE(Shown("ResumeButton"));
    TapGate();
    EXPECT_NE(gate->GateState(), doors) << "taps work the gate again";
    Frames(30);
    EXPECT_NE(SoldierPlaces(), places);
}

// The pause holds 0 against whatever sets the scale while it lasts, and gives back the scale it found:
// a hint's hold at 0 is still there after the resume.
TEST_F(PauseMenuTest, AResumeGivesBackTheScaleFoundAtThePause) {
    Manager().StartLevel();
    for (float found : {0.0f, 1.0f}) {
        Clock::SetTimeScale(found);
        Press("PauseButton");
        Clock::SetTimeScale(1);  // a window shown again
        Frames();
        EXPECT_EQ(Clock::TimeScale(), 0) << found;
        Press("ResumeButton");
        EXPECT_EQ(Clock::TimeScale(), found);
    }
}

TEST_F(PauseMenuTest, ThePanelsSwitchesTurnSoundAndVibrationOffAndOn) {
    Manager().StartLevel();
    Press("PauseButton");
    EXPECT_EQ(Text("PauseSoundButton", "Label"), "SOUND ON");
    Press("PauseSoundButton");
    Press("PauseVibrationButton");
    EXPECT_FALSE(SoundManager::IsEnabled());
    EXPECT_FALSE(HapticManager::IsEnabled());
    EXPECT_EQ(Text("PauseSoundButton", "Label"), "SOUND OFF");
    EXPECT_EQ(Text("PauseVibrationButton", "Label"), "VIBRATION OFF");
    Press("PauseSoundButton");
    Press("PauseVibrationButton");
    EXPECT_TRUE(SoundManager::IsEnabled());
    EXPECT_TRUE(HapticManager::IsEnabled());
    EXPECT_TRUE(Pause().IsPaused()) << "the switches leave the pause as it is";
}

// Leaving for the menu: the coins the level's kills put in the store stay (nothing lost), the level pays
// nothing more (nothing doubled: no reward, no best score), and the same level is played next.
TEST_F(PauseMenuTest, BackToTheMenuKeepsTheLevelsCoinsAndCountsTheLevelAsNotPlayed) {
    PlayUntilCoinsAbove(100);
    Press("PauseButton");
    int coins = CacheManager::GetCoins();
    ASSERT_GT(Manager().Points().CurrentPoints, 0);
    Press("MenuButton");
    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 600));
    EXPECT_EQ(CacheManager::GetCoins(), coins);
    EXPECT_EQ(CacheManager::GetLevel(), PlainLevel);
    EXPECT_EQ(CacheManager::GetBestScore(), 0);
    EXPECT_EQ(Manager().Points().CurrentPoints, 0);
    EXPECT_EQ(Clock::TimeScale(), 1);
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_FALSE(log.HasInfo("GameManager - New Game State: LevelFailed"));
    EXPECT_FALSE(log.HasInfo("GameManager - New Game State: LevelCompleted"));

    // Replaying pays the kills of the new attempt on top, as a retry after a loss does.
    PlayUntilCoinsAbove(coins);
}

TEST_F(PauseMenuTest, AMatchThatIsNotInPlayCannotBePaused) {
    Pause().Pause();
    EXPECT_FALSE(Pause().IsPaused()) << "menu";
    Manager().StartLevel();
    Manager().LevelFailed();
    Pause().Pause();
    EXPECT_FALSE(Pause().IsPaused()) << "loss";
    EXPECT_FALSE(Shown("PauseButton")) << "the play screen under the loss screen has no pause";
}

}  // namespace
}  // namespace Testing
