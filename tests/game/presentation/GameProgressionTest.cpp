/*
 * Watches the progress bar climb as a level spawns its soldiers, and stay untouched when there is
 * no level or no soldiers to count. MakeBar puts the slider and the component that drives it on
 * one object, wired together through test data.
 */
#include <gtest/gtest.h>

#include "game/presentation/GameProgression.h"
#include "platform/ui/Slider.h"
#include "tests/game/soldiers/SoldiersWorld.h"

namespace {

class GameProgressionTest : public Testing::SoldiersWorld {
protected:
    Platform::Slider& MakeBar() {
        auto& object = Create("ProgressBar");
        auto& slider = object.Add<Platform::Slider>();
        auto& progression = object.Add<GameProgression>();
        data.objects["bar"] = object.shared_from_this();
        data.Set(progression, "_progressBar", {{"ref", "bar"}});
        data.objects.clear();
        return slider;
    }
};

// Each soldier's share is reached by a glide, not a jump: every frame moves the bar a little, never back.
TEST_F(GameProgressionTest, TheBarGlidesToTheShareOfSoldiersSpawnedNotKilled) {
    level->AlliesCount = 2;
    level->EnemiesCount = 2;
    // Standing still, the soldiers never reach the gate or each other, so any progress comes from
    // spawning alone.
    level->SoldierSpeed = 0;
    level->SpawnIntervalMin = level->SpawnIntervalMax = 0.5f;
    LoadToMenu();
    Platform::Slider& bar = MakeBar();
    // A value the bar would not have by itself, so the 0 below proves that it was written.
    bar.SetValue(0.3f);
    Frames();
    EXPECT_EQ(bar.Value(), 0) << "nothing spawned yet";

    Manager().StartLevel();
    std::vector<float> seen{bar.Value()};
    for (int frame = 0; frame < 150; ++frame) {
        Frames();
        // Only changes are kept, so frames in which the bar rests between two spawns do not count
        // as steps.
        if (seen.back() != bar.Value()) seen.push_back(bar.Value());
    }
    ASSERT_GT(seen.size(), 12u) << "many steps on the way";
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen[i], seen[i - 1]) << i;
        // One of four soldiers is worth 0.25, so a bar that jumped would break this limit.
        EXPECT_LT(seen[i] - seen[i - 1], 0.1f) << i << ": no jump of a soldier's share";
    }
    EXPECT_EQ(seen.back(), 1) << "and full at the end";
    EXPECT_EQ(CountTagged("Ally") + CountTagged("Enemy"), 4) << "full while every soldier still lives";
}

TEST_F(GameProgressionTest, WithoutALevelTheBarIsLeftAlone) {
    Platform::Slider& bar = MakeBar();
    bar.SetValue(0.3f);
    Frames(3);
    EXPECT_FLOAT_EQ(bar.Value(), 0.3f) << "no registry yet";

    // With no soldiers the share would be a division by zero, so the bar has to keep its 0.3.
    level->AlliesCount = 0;
    level->EnemiesCount = 0;
    LoadToMenu();
    auto& kept = MakeBar();
    kept.SetValue(0.3f);
    Frames(3);
    EXPECT_FLOAT_EQ(kept.Value(), 0.3f) << "a level of no soldiers";
}

}  // namespace
