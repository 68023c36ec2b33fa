// The leaderboard of the real main scene ranks the player by their best score.
#include <gtest/gtest.h>

#include "kit/ui/leaderboards/Leaderboard.h"
#include "tests/game/presentation/LooksWorld.h"

namespace Testing {
namespace {

using Platform::PreferenceStore;
using ZeltoGameKitUI::Leaderboards::Leaderboard;

class LeaderboardScoreTest : public LooksWorld {
protected:
    void Reload() {
        ASSERT_TRUE(world.LoadNow(0));
        ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 600));
    }
    std::string ShownRank() {
        Press("ShowLeaderboardButton");
        return Text("PlayerRow", "Position");
    }
};

TEST_F(LeaderboardScoreTest, AWinRanksThePlayerByTheBestScore) {
    EXPECT_FALSE(PreferenceStore::HasKey(Leaderboard::POINTS)) << "a player who has won nothing";
    EXPECT_EQ(ShownRank(), "#99") << "20 points among names 10 points apart";
    Press("CloseButton");

    Manager().StartLevel();
    ASSERT_TRUE(FramesUntil([this] { return Manager().Points().CurrentPoints >= 30; }, 5000));
    int points = Manager().Points().CurrentPoints;
    Manager().LevelCompleted();
    EXPECT_EQ(PreferenceStore::GetInt(Leaderboard::POINTS), points);

    Reload();
    EXPECT_EQ(ShownRank(), "#" + std::to_string(100 - points / 10 + 1));
}

// Points raised by other means (the kit's +10 demonstration) give way to the real best at the next start.
TEST_F(LeaderboardScoreTest, TheStoredBestReplacesOtherPointsAtEveryStart) {
    CacheManager::SaveBestScoreIfNeeded(300);
    PreferenceStore::SetInt(Leaderboard::POINTS, 990);
    Reload();
    EXPECT_EQ(PreferenceStore::GetInt(Leaderboard::POINTS), 300);
    EXPECT_EQ(ShownRank(), "#71");
}

}  // namespace
}  // namespace Testing
