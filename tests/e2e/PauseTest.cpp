// The pause of the real game, pressed by an input script the way a player's finger does: the match
// stands still under the panel and the way back to the menu plays the same level again, with the coins
// of the abandoned attempt kept.
#include <fmt/format.h>

#include <fstream>

#include "game/match/CacheManager.h"
#include "game/presentation/SoundManager.h"
#include "platform/core/Clock.h"
#include "tests/e2e/GameRun.h"

namespace Testing {
namespace {

constexpr int PlainLevel = 3;  // no hints; the shut gate kills every soldier that runs into it
constexpr int PauseAt = 400;

class PauseTest : public GameRun {};

TEST_F(PauseTest, AScriptedPauseFreezesTheMatchAndTheMenuButtonReplaysTheLevelWithItsCoinsKept) {
    CommandLine options = Options();
    StoreLevel(options, PlainLevel);
    std::filesystem::path script = temp.Path() / "pause.script";
    std::ofstream(script) << fmt::format(
        "frame {} press PauseButton\nframe {} press PauseSoundButton\nframe {} press MenuButton\n", PauseAt,
        PauseAt + 100, PauseAt + 300);
    options.Script = script.string();
    Start(options);

    ASSERT_TRUE(FramesUntil([] { return Platform::Clock::FrameCount() >= PauseAt + 3; }));
    ASSERT_EQ(State(), GameState::Game);
    EXPECT_EQ(Platform::Clock::TimeScale(), 0);
    int coins = CacheManager::GetCoins();
    EXPECT_GT(coins, 0) << "the gate's kills before the pause paid coins";
    MatchRecord paused = LastMatch();
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(LastMatch().Points, paused.Points);
    EXPECT_EQ(LastMatch().Allies, paused.Allies);
    EXPECT_FALSE(SoundManager::IsEnabled()) << "the panel's sound switch";

    ASSERT_TRUE(PlayToEnd());
    ASSERT_EQ(app->Matches().size(), 2u);
    EXPECT_FALSE(app->Matches()[0].HasResult()) << "the level left for the menu has no result";
    EXPECT_EQ(app->Matches()[1].Level, PlainLevel);
    EXPECT_EQ(app->Matches()[1].State, GameState::LevelFailed);
    EXPECT_EQ(CacheManager::GetLevel(), PlainLevel);
    EXPECT_EQ(CacheManager::GetCoins(), coins + app->Matches()[1].Coins)
        << "the abandoned attempt's coins are kept, and the replay's come on top";
}

}  // namespace
}  // namespace Testing
