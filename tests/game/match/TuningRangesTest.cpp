/*
 * Writes small JSON texts to a temporary folder, loads them as LevelDefinition or GameSettings
 * through Platform::AssetLibrary, and checks which are refused and with what message. Refusal
 * turns one load into a string, empty when an asset came back. ExpectRefused runs a list of bad
 * texts through it, and the acceptance tests compare its result with the empty string. The
 * refusals cover single numbers, the length of a list, and values that are in range but make no
 * playable level or fight.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/match/GameSettings.h"
#include "game/match/LevelDefinition.h"
#include "platform/data/AssetLibrary.h"
#include "tests/support/TempDir.h"

namespace {

// Tuning files read through the asset library, as the game reads them: a value outside its field's range
// is refused with the file, the field and the range.
class TuningRangesTest : public ::testing::Test {
protected:
    // Callers must name T, since it appears only in the body and cannot be deduced from the text.
    template <class T>
    std::string Refusal(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the library opens it. Truncating lets each case reuse the same file name with
        // nothing left over from a longer text before it.
        std::ofstream(folder.Path() / "tuning.json", std::ios::trunc) << text;
        std::string error;
        // A new library for each call, so that an asset loaded from an earlier text under the same
        // name cannot be handed back.
        auto asset = Platform::AssetLibrary(folder.Path()).Load<T>("tuning.json", error);
        return asset ? "" : error;
    }
    // One case: the whole text of the file, and a part of the message it must cause. `data` owns
    // its text because one case, the overlong tutorial list, is put together at run time; `error`
    // only points at a literal.
    struct Refused {
        std::string data;
        const char* error;
    };
    // Each file is refused with a line that starts with the file and holds `error`.
    template <class T>
    void ExpectRefused(std::initializer_list<Refused> cases) {
        // The message is searched for `error` and not compared whole, so a case quotes only as
        // much of the reason as it needs. The trace prints the JSON, which tells the cases apart
        // when one fails.
        for (const Refused& c : cases) {
            SCOPED_TRACE(c.data);
            std::string error = Refusal<T>(c.data);
            EXPECT_TRUE(error.starts_with("tuning.json: ")) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // googletest constructs a new fixture for each test, so tests do not share this member; the
    // cases inside one test do, and overwrite the same file in turn.
    Testing::TempDir folder;
};

// Each field takes every value the game gives a meaning to, and refuses only what none does or what would
// crash or stall the game: the edges on both sides of every range.
TEST_F(TuningRangesTest, LevelValuesOutsideTheirRangesAreRefusedNamingTheRange) {
    // Most cases step just past one edge, such as InitialAllies at 1001 against a limit of 1000.
    // The others reach checks that a field's own range does not make. 3e38 still fits a float but
    // is over the general limit of 1e9, and that message is expected in place of the range 0 to
    // 1000. No allies and no enemies are each within range, yet are refused together. The tutorial
    // list holds 10001 valid names, one more than a list may have.
    ExpectRefused<LevelDefinition>({
        Refused{R"({"SoldierSpeed": -0.5})", "field 'SoldierSpeed': -0.5 is outside its range 0 to 1000"},
        Refused{R"({"SoldierSpeed": 3e38})",
                "field 'SoldierSpeed': 3e+38 is beyond ±1e+09, the largest size a number may have"},
        Refused{R"({"AlliesCount": -1})", "field 'AlliesCount': -1 is outside its range 0 to 10000"},
        Refused{R"({"EnemiesCount": 10001})", "field 'EnemiesCount': 10001 is outside its range 0 to 10000"},
        Refused{R"({"InitialAllies": -1})", "field 'InitialAllies': -1 is outside its range 0 to 1000"},
        Refused{R"({"InitialAllies": 1001})", "field 'InitialAllies': 1001 is outside its range 0 to 1000"},
        Refused{R"({"EnemyBossHP": 0})", "field 'EnemyBossHP': 0 is outside its range 1 to 1000000"},
        Refused{R"({"EnemyBossHP": 1000001})",
                "field 'EnemyBossHP': 1000001 is outside its range 1 to 1000000"},
        Refused{R"({"AlliesWithTreasureProbability": -0.1})",
                "field 'AlliesWithTreasureProbability': -0.1 is outside its range 0 to 1"},
        Refused{R"({"AlliesWithTreasureProbability": 1.1})",
                "field 'AlliesWithTreasureProbability': 1.1 is outside its range 0 to 1"},
        Refused{R"({"SpawnIntervalMin": -0.01})",
                "field 'SpawnIntervalMin': -0.01 is outside its range 0 to 3600"},
        Refused{R"({"SpawnIntervalMax": 3601})",
                "field 'SpawnIntervalMax': 3601 is outside its range 0 to 3600"},
        Refused{R"({"AlliesCount": 0, "EnemiesCount": 0})",
                "field 'AlliesCount': a level needs at least one soldier to run at the gate"},
        Refused{R"({"TutorialList": )" + nlohmann::json(std::vector<std::string>(10001, "OPEN")).dump() + "}",
                "field 'TutorialList': a list of 10001 items is longer than the limit of 10000"},
    });
}

TEST_F(TuningRangesTest, LevelValuesAtTheEdgesOfTheirRangesAreAccepted) {
    // The edges themselves load, so the ranges include both ends. The first case has a minimum
    // interval of 2 above a maximum of 1 and is accepted too, so code that reads the pair cannot
    // count on their order. One enemy with no allies is enough to meet the rule of at least one
    // soldier.
    for (const char* data :
         {R"({"SpawnIntervalMin": 2, "SpawnIntervalMax": 1})",
          R"({"SpawnIntervalMin": 0, "SpawnIntervalMax": 3600})",
          R"({"AlliesCount": 0, "EnemiesCount": 1, "InitialAllies": 0})",
          R"({"AlliesCount": 10000, "EnemiesCount": 10000, "InitialAllies": 1000})",
          R"({"AlliesWithTreasureProbability": 1, "SoldierSpeed": 0, "EnemyBossHP": 1})",
          R"({"AlliesWithTreasureProbability": 0, "SoldierSpeed": 1000, "EnemyBossHP": 1000000})"}) {
        // Comparing the message itself, and not just whether it is empty, makes a failure print
        // the reason for the refusal next to the JSON.
        EXPECT_EQ(Refusal<LevelDefinition>(data), "") << data;
    }
}

TEST_F(TuningRangesTest, SettingsValuesOutsideTheirRangesAreRefusedNamingTheRange) {
    // The expected wording shows which limit a number meets first. 2147483648 is one more than a
    // 32-bit int holds, and 1e39 is beyond the largest float, about 3.4e38, so both are "out of
    // range" with no range named. -2e9 fits a float but exceeds the general limit of 1e9. 1001 for
    // ComboMultiplierCap passes both of these and fails only the field's own range, 0 to 1000.
    ExpectRefused<GameSettings>({
        Refused{R"({"FormationMaxColumns": 0})",
                "field 'FormationMaxColumns': 0 is outside its range 1 to 2147483647"},
        Refused{R"({"FormationDistanceBetweenAllies": -1000.5})",
                "field 'FormationDistanceBetweenAllies': -1000.5 is outside its range -1000 to 1000"},
        Refused{R"({"CoinsPerLevel": 2147483648})", "field 'CoinsPerLevel': 2147483648 is out of range"},
        Refused{R"({"ComboMultiplierCap": 1001})",
                "field 'ComboMultiplierCap': 1001 is outside its range 0 to 1000"},
        Refused{R"({"EnemyBossSpeed": -1})", "field 'EnemyBossSpeed': -1 is outside its range 0 to 1000"},
        Refused{R"({"FinalFightSoldierSpeed": 1001})",
                "field 'FinalFightSoldierSpeed': 1001 is outside its range 0 to 1000"},
        Refused{R"({"FinalFightSoldierMeleeAttackInterval": -1})",
                "field 'FinalFightSoldierMeleeAttackInterval': -1 is outside its range 0 to 3600"},
        Refused{R"({"FinalFightSoldierMeleeAttackAnimationSpeed": 101})",
                "field 'FinalFightSoldierMeleeAttackAnimationSpeed': 101 is outside its range 0 to 100"},
        Refused{
            R"({"FinalFightSoldierMeleeAttackDamage": -100001})",
            "field 'FinalFightSoldierMeleeAttackDamage': -100001 is outside its range -100000 to 2147483647"},
        Refused{R"({"FinalFightSoldierMeleeRange": 1000.5})",
                "field 'FinalFightSoldierMeleeRange': 1000.5 is outside its range 0 to 1000"},
        Refused{
            R"({"EnemyBossTurnSpeed": -2e9})",
            "field 'EnemyBossTurnSpeed': -2000000000.0 is beyond ±1e+09, the largest size a number may have"},
        Refused{R"({"EnemyBossMeleeRange": 1e39})", "field 'EnemyBossMeleeRange': 1e+39 is out of range"},
        Refused{R"({"DefeatVibrationAmplitude": 1.5})",
                "field 'DefeatVibrationAmplitude': 1.5 is outside its range 0 to 1"},
        Refused{R"({"DefeatVibrationFrequency": -0.5})",
                "field 'DefeatVibrationFrequency': -0.5 is outside its range 0 to 1"},
        Refused{R"({"DefeatVibrationSeconds": 3601})",
                "field 'DefeatVibrationSeconds': 3601 is outside its range 0 to 3600"},
    });
}

// In range, but no final fight could end: the boss never strikes, so the allies' strikes must land and
// harm it.
TEST_F(TuningRangesTest, SettingsThatLetNoFinalFightEndAreRefusedSayingWhy) {
    // A melee range of 0 is refused even with suicide attacks on, since no ally would ever be
    // close enough to strike. Damage of 0 or less and an animation speed of 0 are refused only
    // with them off; those three cases do not set FinalFightSoldierSuicideAttack and so depend on
    // its default being false.
    ExpectRefused<GameSettings>({
        Refused{R"({"FinalFightSoldierMeleeRange": 0, "FinalFightSoldierSuicideAttack": true})",
                "field 'FinalFightSoldierMeleeRange': 0 is never in range"},
        Refused{R"({"FinalFightSoldierMeleeAttackDamage": 0})",
                "field 'FinalFightSoldierMeleeAttackDamage': without suicide attacks a damage of 0 or less"},
        Refused{R"({"FinalFightSoldierMeleeAttackDamage": -3})",
                "field 'FinalFightSoldierMeleeAttackDamage': without suicide attacks a damage of 0 or less"},
        Refused{
            R"({"FinalFightSoldierMeleeAttackAnimationSpeed": 0})",
            "field 'FinalFightSoldierMeleeAttackAnimationSpeed': without suicide attacks a frozen attack"},
    });
}

TEST_F(TuningRangesTest, SettingsValuesThatTheGameGivesAMeaningToAreAccepted) {
    // Several texts are the accepted counterparts of refusals above: damage 0 and animation speed
    // 0 load once suicide attacks are on, a melee range of 0.001 loads where 0 does not, and -1e9
    // lies exactly on the size limit that -2e9 exceeds. Fields are grouped to cover several edges
    // in one load, so a new value must also suit the others in its text.
    for (
        const char* data : {
            // Rewards of any size or sign: the sums saturate.
            R"({"CoinsPerLevel": -2147483648, "PointsPerEnemyKilled": 2147483647, "CoinsKillBetweenDoors": -1})",
            R"({"FormationMaxColumns": 2147483647, "FormationDistanceBetweenAllies": 0})",
            R"({"FormationMaxColumns": 1, "FormationDistanceBetweenAllies": -1000})",
            // The turn factor is clamped where it is read; the boss's melee values are read by nothing.
            R"({"EnemyBossTurnSpeed": 5, "EnemyBossSpeed": 0, "EnemyBossMeleeRange": 0})",
            R"({"EnemyBossTurnSpeed": -2, "EnemyBossMeleeAttackDamage": -2147483648,
                 "EnemyBossMeleeAttackInterval": -1e9, "EnemyBossMeleeAttackAnimationSpeed": 0})",
            // Damage 0 is applied unchanged; with suicide attacks the allies still fall and the level ends.
            R"({"FinalFightSoldierMeleeAttackDamage": 0, "FinalFightSoldierSuicideAttack": true,
                 "FinalFightSoldierMeleeAttackAnimationSpeed": 0})",
            R"({"FinalFightSoldierMeleeAttackDamage": -100000, "FinalFightSoldierSuicideAttack": true})",
            R"({"FinalFightSoldierMeleeAttackDamage": 2147483647, "FinalFightSoldierMeleeRange": 1000})",
            R"({"FinalFightSoldierSpeed": 0, "FinalFightSoldierMeleeAttackInterval": 0})",
            // No vibration at all, and the strongest and longest a device plays.
            R"({"DefeatVibrationAmplitude": 0, "DefeatVibrationFrequency": 0, "DefeatVibrationSeconds": 0})",
            R"({"DefeatVibrationAmplitude": 1, "DefeatVibrationFrequency": 1, "DefeatVibrationSeconds": 3600})",
            R"({"FinalFightSoldierSpeed": 1000, "FinalFightSoldierMeleeAttackInterval": 3600,
                 "FinalFightSoldierMeleeAttackAnimationSpeed": 100, "FinalFightSoldierMeleeRange": 0.001})",
        }) {
        EXPECT_EQ(Refusal<GameSettings>(data), "") << data;
    }
}

}  // namespace
