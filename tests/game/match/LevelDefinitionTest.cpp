/*
 * Checks the two ways a LevelDefinition gets its values here: drawn at random by GenerateLevel,
 * and read from JSON by field name through Reflect. The first test seeds the global generator anew
 * before each of 200 levels, so a failing seed can be run again by itself. The second reads a
 * partial object and checks both the fields it names and several that it leaves out.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/match/LevelDefinition.h"
#include "platform/animation/AnimatorControllerAsset.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Fields.h"
#include "platform/random/GlobalRandom.h"
#include "tests/game/match/MatchFixture.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(LevelDefinitionTest, GeneratedLevelsStayInsideTheAuthoringRanges) {
    Testing::LogCapture log;
    std::set<int> initialAllies;
    std::set<bool> doubleGate;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Platform::GlobalRandom::Seed(seed);
        LevelDefinition level;
        level.TutorialList = {TutorialState::OPEN};
        // A new level has no gate controller, so one is set here; otherwise the check below that
        // generation clears it would pass with nothing done.
        level.GateController = std::make_shared<Platform::AnimatorControllerAsset>();
        level.GenerateLevel();
        SCOPED_TRACE(seed);
        EXPECT_GE(level.AlliesCount, 5);
        EXPECT_LE(level.AlliesCount, 19);
        EXPECT_GE(level.EnemiesCount, 10);
        EXPECT_LE(level.EnemiesCount, 29);
        EXPECT_GE(level.SoldierSpeed, 15.0f);
        EXPECT_LE(level.SoldierSpeed, 25.0f);
        EXPECT_GE(level.SpawnIntervalMin, 0.65f);
        EXPECT_LE(level.SpawnIntervalMin, 0.85f);
        EXPECT_GE(level.SpawnIntervalMax, 1.3f);
        EXPECT_LE(level.SpawnIntervalMax, 1.7f);
        EXPECT_GE(level.EnemyBossHP, 8);
        EXPECT_LE(level.EnemyBossHP, 12);
        EXPECT_GE(level.AlliesWithTreasureProbability, 0.1f);
        EXPECT_LE(level.AlliesWithTreasureProbability, 0.5f);
        EXPECT_TRUE(level.TutorialList.empty());
        EXPECT_FALSE(level.GateController) << "a generated level keeps its scene's gates";
        initialAllies.insert(level.InitialAllies);
        doubleGate.insert(level.DoubleGate);
    }
    // Over the 200 seeds both 4 and 5 must turn up and nothing else, which the bounds on a single
    // level could not show.
    EXPECT_EQ(initialAllies, std::set<int>({4, 5}));
    EXPECT_EQ(doubleGate.size(), 2u);
    EXPECT_TRUE(log.HasInfo("Level Generated!"));
}

TEST(LevelDefinitionTest, AssetKeysAreTheFieldNamesAndAbsentKeysKeepTheDefaults) {
    LevelDefinition level;
    Platform::Fields fields;
    level.Reflect(fields);
    Testing::TestData context;
    nlohmann::json data = {
        {"EnemiesCount", 3}, {"DoubleGate", true}, {"TutorialList", {"OPEN", "CLOSE", "OPEN"}}};
    ASSERT_TRUE(Platform::ReadReflected(data, fields, context));
    EXPECT_EQ(level.EnemiesCount, 3);
    EXPECT_TRUE(level.DoubleGate);
    EXPECT_EQ(level.TutorialList,
              std::vector<TutorialState>({TutorialState::OPEN, TutorialState::CLOSE, TutorialState::OPEN}));
    // The JSON names none of these four, so they must still hold what the level was constructed
    // with.
    EXPECT_EQ(level.AlliesCount, 10);
    EXPECT_EQ(level.InitialAllies, 5);
    EXPECT_FLOAT_EQ(level.AlliesWithTreasureProbability, 0.3f);
    EXPECT_FALSE(level.GateController);
}

}  // namespace
