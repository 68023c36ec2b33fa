// Past the last level of the list the campaign goes on with earlier levels, and the number keeps counting.
#include <gtest/gtest.h>

#include "tests/game/presentation/LooksWorld.h"

namespace Testing {
namespace {

class LevelNumberTest : public LooksWorld {
protected:
    void ReloadAt(int storedLevel) {
        CacheManager::SaveLevel(storedLevel);
        ASSERT_TRUE(world.LoadNow(0));
        ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 600));
    }
};

TEST_F(LevelNumberTest, PastTheLastLevelTheHudCountsOn) {
    ReloadAt(24);  // the list holds 20 levels
    EXPECT_EQ(Text("LevelText"), "LEVEL 25");
    Manager().StartLevel();
    EXPECT_TRUE(Shown("LevelText")) << "in play too";
    EXPECT_EQ(Text("LevelText"), "LEVEL 25");

    Manager().LevelCompleted();
    Manager().NextLevel();
    ASSERT_TRUE(FramesUntil([this] { return Manager().GameState() == GameState::Menu; }, 600));
    EXPECT_EQ(CacheManager::GetLevel(), 25);
    EXPECT_EQ(Text("LevelText"), "LEVEL 26");
}

}  // namespace
}  // namespace Testing
