#include "game/match/GameSettings.h"

#include <limits>

#include "platform/data/Fields.h"

namespace {
using Platform::FieldRange;
// Rewards go through saturating sums and products: any whole number is a reward, a negative one a charge.
constexpr FieldRange<std::int32_t> Reward{std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
// What nothing reads, and what is clamped where it is read, takes any number data may hold (DataLimits).
constexpr FieldRange<float> AnyNumber{std::numeric_limits<float>::lowest(),
                                      std::numeric_limits<float>::max()};
constexpr FieldRange<std::int32_t> AnyWholeNumber = Reward;
// A speed of 0 stands still; far above the top, one step crosses the whole field and jumps its triggers.
constexpr FieldRange<float> Speed{0.0f, 1000.0f};
// Seconds: 0 strikes every frame; beyond an hour a float countdown no longer takes off a frame's time.
constexpr FieldRange<float> Interval{0.0f, 3600.0f};
// Lengths in world units, well inside the distances that a float position still resolves.
constexpr FieldRange<float> Distance{0.0f, 1000.0f};
constexpr FieldRange<float> Spacing{-1000.0f, 1000.0f};
constexpr FieldRange<float> AnimationSpeed{0.0f, 100.0f};
// A hit heals by a negative damage: each ally strikes the boss once at most by suicide, so the boss's
// hit points, at most LevelDefinition's limit, stay within 32 bits whatever the number of allies.
constexpr FieldRange<std::int32_t> Damage{-100000, std::numeric_limits<std::int32_t>::max()};
// A vibration's strength and pitch from none to the device's most.
constexpr FieldRange<float> Share{0.0f, 1.0f};
// A device counts a vibration's length in whole milliseconds, within 32 bits.
constexpr FieldRange<float> VibrationSeconds{0.0f, 3600.0f};
}  // namespace

bool GameSettings::Check(Platform::FieldContext& context) const {
    // The boss never strikes: the final fight ends only by allies' strikes that land, whatever the scene.
    const char* field = nullptr;
    const char* problem = nullptr;
    if (FinalFightSoldierMeleeRange == 0) {
        field = "FinalFightSoldierMeleeRange";
        problem = "0 is never in range: no ally ever strikes and the final fight never ends";
    } else if (!FinalFightSoldierSuicideAttack && FinalFightSoldierMeleeAttackDamage <= 0) {
        field = "FinalFightSoldierMeleeAttackDamage";
        problem =
            "without suicide attacks a damage of 0 or less never lowers the boss's hit points, and no ally "
            "dies: the final fight never ends";
    } else if (!FinalFightSoldierSuicideAttack && FinalFightSoldierMeleeAttackAnimationSpeed == 0) {
        field = "FinalFightSoldierMeleeAttackAnimationSpeed";
        problem =
            "without suicide attacks a frozen attack animation never lands a hit: the final fight never ends";
    }
    if (!field) return true;
    Platform::FieldContext::FieldScope scope(context, field);
    context.Fail(problem);
    return false;
}

void GameSettings::Reflect(Platform::Fields& fields) {
    fields.Add("CoinsPerLevel", CoinsPerLevel, Reward);
    fields.Add("PointsPerEnemyKilled", PointsPerEnemyKilled, Reward);
    fields.Add("CoinsPerEnemyKilled", CoinsPerEnemyKilled, Reward);
    fields.Add("PointsKillBetweenDoors", PointsKillBetweenDoors, Reward);
    fields.Add("CoinsKillBetweenDoors", CoinsKillBetweenDoors, Reward);
    fields.Add("PointsPerAllyWithTreasure", PointsPerAllyWithTreasure, Reward);
    fields.Add("CoinsPerAllyWithTreasure", CoinsPerAllyWithTreasure, Reward);
    fields.Add("ComboMultiplierCap", ComboMultiplierCap, {0, 1000});
    fields.Add("AllyDeathByGateEffectTemplate", AllyDeathByGateEffectTemplate);
    fields.Add("AllyDeathBetweenDoorsEffectTemplate", AllyDeathBetweenDoorsEffectTemplate);
    fields.Add("AllyDeathByCombatEffectTemplate", AllyDeathByCombatEffectTemplate);
    fields.Add("EnemyDeathByGateEffectTemplate", EnemyDeathByGateEffectTemplate);
    fields.Add("EnemyDeathBetweenDoorsEffectTemplate", EnemyDeathBetweenDoorsEffectTemplate);
    fields.Add("EnemyDeathByCombatEffectTemplate", EnemyDeathByCombatEffectTemplate);
    fields.Add("FormationMaxColumns", FormationMaxColumns, {1, AnyWholeNumber.Max});
    fields.Add("FormationDistanceBetweenAllies", FormationDistanceBetweenAllies, Spacing);
    fields.Add("EnemyBossSpeed", EnemyBossSpeed, Speed);
    fields.Add("EnemyBossTurnSpeed", EnemyBossTurnSpeed, AnyNumber);
    fields.Add("EnemyBossMeleeAttackInterval", EnemyBossMeleeAttackInterval, AnyNumber);
    fields.Add("EnemyBossMeleeAttackAnimationSpeed", EnemyBossMeleeAttackAnimationSpeed, AnyNumber);
    fields.Add("EnemyBossMeleeAttackDamage", EnemyBossMeleeAttackDamage, AnyWholeNumber);
    fields.Add("EnemyBossMeleeRange", EnemyBossMeleeRange, AnyNumber);
    fields.Add("EnemyBossDeathByCombatEffectTemplate", EnemyBossDeathByCombatEffectTemplate);
    fields.Add("EnemyBossAttackEffectTemplate", EnemyBossAttackEffectTemplate);
    fields.Add("FinalFightSoldierSpeed", FinalFightSoldierSpeed, Speed);
    fields.Add("FinalFightSoldierMeleeAttackInterval", FinalFightSoldierMeleeAttackInterval, Interval);
    fields.Add("FinalFightSoldierMeleeAttackAnimationSpeed", FinalFightSoldierMeleeAttackAnimationSpeed,
               AnimationSpeed);
    fields.Add("FinalFightSoldierMeleeAttackDamage", FinalFightSoldierMeleeAttackDamage, Damage);
    fields.Add("FinalFightSoldierMeleeRange", FinalFightSoldierMeleeRange, Distance);
    fields.Add("FinalFightSoldierSuicideAttack", FinalFightSoldierSuicideAttack);
    fields.Add("FinalFightSoldierMeleeAttackEffectTemplate", FinalFightSoldierMeleeAttackEffectTemplate);
    fields.Add("FinalFightSoldierMeleeSuicideAttackEffectTemplate",
               FinalFightSoldierMeleeSuicideAttackEffectTemplate);
    fields.Add("VictoryEffectTemplate", VictoryEffectTemplate);
    fields.Add("DefeatVibrationAmplitude", DefeatVibrationAmplitude, Share);
    fields.Add("DefeatVibrationFrequency", DefeatVibrationFrequency, Share);
    fields.Add("DefeatVibrationSeconds", DefeatVibrationSeconds, VibrationSeconds);
}
