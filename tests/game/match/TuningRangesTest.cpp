/*
 * Checks which tuning values the asset library takes and what it reports about the ones it
 * refuses. Each case writes its JSON text to the same file in a temporary folder, loads it as a
 * level or as the game settings, and looks at the resulting error, where an empty text stands for
 * acceptance. The cases cover values beyond a range, values right on an edge, and a rule that
 * spans two fields.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "game/match/GameSettings.h"
#include "game/match/LevelDefinition.h"
#include "platform/data/AssetLibrary.h"
#include "tests/support/TempDir.h"

namespace {

// Tuning files read through the asset library, as the game reads them: a value outside its field's range
// is refused with the file, the field and the range.
class TuningRangesTest : public ::testing::Test {
protected:
    template <class T>
    std::string Refusal(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the load below reads it. Truncating keeps the tail of a longer earlier
        // case out of the new text.
        std::ofstream(folder.Path() / "tuning.json", std::ios::trunc) << text;
        std::string error;
        // A new library for each call, so the object carries nothing over from the case before,
        // which used the same file name.
        auto asset = Platform::AssetLibrary(folder.Path()).Load<T>("tuning.json", error);
        return asset ? "" : error;
    }
    struct Refused {
        const char* data;
        const char* error;
    };
    // Each file is refused with a line that starts with the file and holds `error`.
    template <class T>
    void ExpectRefused(std::initializer_list<Refused> cases) {
        // The file name must come first, but the expected text may stand anywhere after it, so the
        // cases do not fix what lies between the two.
        for (const Refused& c : cases) {
            SCOPED_TRACE(c.data);
            std::string error = Refusal<T>(c.data);
            EXPECT_TRUE(error.starts_with("tuning.json: ")) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    Testing::TempDir folder;
};

// The message shows the parsed number and not the file's spelling: 3e38 is reported as 3e+38. In
// the last case each count is within its own range, since 0 is allowed, and the file is refused
// only because both are 0 together.
TEST_F(TuningRangesTest, LevelValuesOutsideTheirRangesAreRefusedNamingTheRange) {
    ExpectRefused<LevelDefinition>({
        Refused{R"({"SoldierSpeed": 0})", "field 'SoldierSpeed': 0 is outside its range 0.1 to 1000"},
        Refused{R"({"SoldierSpeed": -4})", "field 'SoldierSpeed': -4 is outside its range 0.1 to 1000"},
        Refused{R"({"SoldierSpeed": 3e38})", "field 'SoldierSpeed': 3e+38 is outside its range 0.1 to 1000"},
        Refused{R"({"AlliesCount": -5})", "field 'AlliesCount': -5 is outside its range 0 to 10000"},
        Refused{R"({"EnemiesCount": 2147483647})",
                "field 'EnemiesCount': 2147483647 is outside its range 0 to 10000"},
        Refused{R"({"InitialAllies": 2147483647})",
                "field 'InitialAllies': 2147483647 is outside its range 0 to 1000"},
        Refused{R"({"EnemyBossHP": 0})", "field 'EnemyBossHP': 0 is outside its range 1 to 1000000"},
        Refused{R"({"AlliesWithTreasureProbability": 5})",
                "field 'AlliesWithTreasureProbability': 5 is outside its range 0 to 1"},
        Refused{R"({"SpawnIntervalMin": 0})", "field 'SpawnIntervalMin': 0 is outside its range 0.01 to 600"},
        Refused{R"({"AlliesCount": 0, "EnemiesCount": 0})",
                "field 'AlliesCount': a level needs at least one soldier to run at the gate"},
    });
}

// A minimum of 2 with a maximum of 1 loads, because each bound is checked only against its own
// range. One enemy is enough to satisfy the rule about having a soldier, even with no allies. The
// last case sits on the upper edge of the probability and on the lower edges of speed and boss
// health.
TEST_F(TuningRangesTest, EdgesOfTheRangesAndReversedSpawnBoundsAreAccepted) {
    for (const char* data :
         {R"({"SpawnIntervalMin": 2, "SpawnIntervalMax": 1})",
          R"({"AlliesCount": 0, "EnemiesCount": 1, "InitialAllies": 0})",
          R"({"AlliesWithTreasureProbability": 1, "SoldierSpeed": 0.1, "EnemyBossHP": 1})"}) {
        EXPECT_EQ(Refusal<LevelDefinition>(data), "") << data;
    }
}

TEST_F(TuningRangesTest, SettingsValuesOutsideTheirRangesAreRefusedNamingTheRange) {
    ExpectRefused<GameSettings>({
        Refused{R"({"FormationMaxColumns": 0})",
                "field 'FormationMaxColumns': 0 is outside its range 1 to 100"},
        Refused{R"({"CoinsPerLevel": 2147483647})",
                "field 'CoinsPerLevel': 2147483647 is outside its range 0 to 1000000"},
        Refused{R"({"FinalFightSoldierMeleeAttackDamage": 0})",
                "field 'FinalFightSoldierMeleeAttackDamage': 0 is outside its range 1 to 1000000"},
        Refused{R"({"EnemyBossSpeed": 0})", "field 'EnemyBossSpeed': 0 is outside its range 0.1 to 1000"},
        Refused{R"({"FinalFightSoldierSpeed": 1e30})",
                "field 'FinalFightSoldierSpeed': 1e+30 is outside its range 0.1 to 1000"},
    });
}

}  // namespace
