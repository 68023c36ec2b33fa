#include "game/match/GameSettings.h"

#include "platform/data/Fields.h"

namespace {
// Rewards stay far enough below the 32-bit limit that a long combo only saturates the totals.
constexpr std::int32_t Reward = 1000000;
constexpr std::int32_t Damage = 1000000;
// Zero would stop the fight (the match never ends); far above, one step crosses the whole field.
constexpr Platform::FieldRange<float> Speed{0.1f, 1000.0f};
constexpr Platform::FieldRange<float> Interval{0.01f, 600.0f};
constexpr Platform::FieldRange<float> Distance{0.1f, 1000.0f};
}  // namespace

void GameSettings::Reflect(Platform::Fields& fields) {
    fields.Add("CoinsPerLevel", CoinsPerLevel, {0, Reward});
    fields.Add("PointsPerEnemyKilled", PointsPerEnemyKilled, {0, Reward});
    fields.Add("CoinsPerEnemyKilled", CoinsPerEnemyKilled, {0, Reward});
    fields.Add("PointsKillBetweenDoors", PointsKillBetweenDoors, {0, Reward});
    fields.Add("CoinsKillBetweenDoors", CoinsKillBetweenDoors, {0, Reward});
    fields.Add("PointsPerAllyWithTreasure", PointsPerAllyWithTreasure, {0, Reward});
    fields.Add("CoinsPerAllyWithTreasure", CoinsPerAllyWithTreasure, {0, Reward});
    fields.Add("ComboMultiplierCap", ComboMultiplierCap, {0, 1000});
    fields.Add("AllyDeathByGateEffectTemplate", AllyDeathByGateEffectTemplate);
    fields.Add("AllyDeathBetweenDoorsEffectTemplate", AllyDeathBetweenDoorsEffectTemplate);
    fields.Add("AllyDeathByCombatEffectTemplate", AllyDeathByCombatEffectTemplate);
    fields.Add("EnemyDeathByGateEffectTemplate", EnemyDeathByGateEffectTemplate);
    fields.Add("EnemyDeathBetweenDoorsEffectTemplate", EnemyDeathBetweenDoorsEffectTemplate);
    fields.Add("EnemyDeathByCombatEffectTemplate", EnemyDeathByCombatEffectTemplate);
    fields.Add("FormationMaxColumns", FormationMaxColumns, {1, 100});
    fields.Add("FormationDistanceBetweenAllies", FormationDistanceBetweenAllies, {0.1f, 100.0f});
    fields.Add("EnemyBossSpeed", EnemyBossSpeed, Speed);
    fields.Add("EnemyBossTurnSpeed", EnemyBossTurnSpeed, {0.0f, 1.0f});
    fields.Add("EnemyBossMeleeAttackInterval", EnemyBossMeleeAttackInterval, Interval);
    fields.Add("EnemyBossMeleeAttackAnimationSpeed", EnemyBossMeleeAttackAnimationSpeed, {0.01f, 100.0f});
    fields.Add("EnemyBossMeleeAttackDamage", EnemyBossMeleeAttackDamage, {0, Damage});
    fields.Add("EnemyBossMeleeRange", EnemyBossMeleeRange, Distance);
    fields.Add("EnemyBossDeathByCombatEffectTemplate", EnemyBossDeathByCombatEffectTemplate);
    fields.Add("EnemyBossAttackEffectTemplate", EnemyBossAttackEffectTemplate);
    fields.Add("FinalFightSoldierSpeed", FinalFightSoldierSpeed, Speed);
    fields.Add("FinalFightSoldierMeleeAttackInterval", FinalFightSoldierMeleeAttackInterval, Interval);
    fields.Add("FinalFightSoldierMeleeAttackAnimationSpeed", FinalFightSoldierMeleeAttackAnimationSpeed,
               {0.01f, 100.0f});
    fields.Add("FinalFightSoldierMeleeAttackDamage", FinalFightSoldierMeleeAttackDamage, {1, Damage});
    fields.Add("FinalFightSoldierMeleeRange", FinalFightSoldierMeleeRange, Distance);
    fields.Add("FinalFightSoldierSuicideAttack", FinalFightSoldierSuicideAttack);
    fields.Add("FinalFightSoldierMeleeAttackEffectTemplate", FinalFightSoldierMeleeAttackEffectTemplate);
    fields.Add("FinalFightSoldierMeleeSuicideAttackEffectTemplate",
               FinalFightSoldierMeleeSuicideAttackEffectTemplate);
    fields.Add("VictoryEffectTemplate", VictoryEffectTemplate);
}
