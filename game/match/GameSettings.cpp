#include "game/match/GameSettings.h"

#include "platform/data/Fields.h"

void GameSettings::Reflect(Platform::Fields& fields) {
    fields.Add("CoinsPerLevel", CoinsPerLevel);
    fields.Add("PointsPerEnemyKilled", PointsPerEnemyKilled);
    fields.Add("CoinsPerEnemyKilled", CoinsPerEnemyKilled);
    fields.Add("PointsKillBetweenDoors", PointsKillBetweenDoors);
    fields.Add("CoinsKillBetweenDoors", CoinsKillBetweenDoors);
    fields.Add("PointsPerAllyWithTreasure", PointsPerAllyWithTreasure);
    fields.Add("CoinsPerAllyWithTreasure", CoinsPerAllyWithTreasure);
    fields.Add("ComboMultiplierCap", ComboMultiplierCap);
    fields.Add("AllyDeathByGateEffectTemplate", AllyDeathByGateEffectTemplate);
    fields.Add("AllyDeathBetweenDoorsEffectTemplate", AllyDeathBetweenDoorsEffectTemplate);
    fields.Add("AllyDeathByCombatEffectTemplate", AllyDeathByCombatEffectTemplate);
    fields.Add("EnemyDeathByGateEffectTemplate", EnemyDeathByGateEffectTemplate);
    fields.Add("EnemyDeathBetweenDoorsEffectTemplate", EnemyDeathBetweenDoorsEffectTemplate);
    fields.Add("EnemyDeathByCombatEffectTemplate", EnemyDeathByCombatEffectTemplate);
    fields.Add("FormationMaxColumns", FormationMaxColumns);
    fields.Add("FormationDistanceBetweenAllies", FormationDistanceBetweenAllies);
    fields.Add("EnemyBossSpeed", EnemyBossSpeed);
    fields.Add("EnemyBossTurnSpeed", EnemyBossTurnSpeed);
    fields.Add("EnemyBossMeleeAttackInterval", EnemyBossMeleeAttackInterval);
    fields.Add("EnemyBossMeleeAttackAnimationSpeed", EnemyBossMeleeAttackAnimationSpeed);
    fields.Add("EnemyBossMeleeAttackDamage", EnemyBossMeleeAttackDamage);
    fields.Add("EnemyBossMeleeRange", EnemyBossMeleeRange);
    fields.Add("EnemyBossDeathByCombatEffectTemplate", EnemyBossDeathByCombatEffectTemplate);
    fields.Add("EnemyBossAttackEffectTemplate", EnemyBossAttackEffectTemplate);
    fields.Add("FinalFightSoldierSpeed", FinalFightSoldierSpeed);
    fields.Add("FinalFightSoldierMeleeAttackInterval", FinalFightSoldierMeleeAttackInterval);
    fields.Add("FinalFightSoldierMeleeAttackAnimationSpeed", FinalFightSoldierMeleeAttackAnimationSpeed);
    fields.Add("FinalFightSoldierMeleeAttackDamage", FinalFightSoldierMeleeAttackDamage);
    fields.Add("FinalFightSoldierMeleeRange", FinalFightSoldierMeleeRange);
    fields.Add("FinalFightSoldierSuicideAttack", FinalFightSoldierSuicideAttack);
    fields.Add("FinalFightSoldierMeleeAttackEffectTemplate", FinalFightSoldierMeleeAttackEffectTemplate);
    fields.Add("FinalFightSoldierMeleeSuicideAttackEffectTemplate", FinalFightSoldierMeleeSuicideAttackEffectTemplate);
    fields.Add("VictoryEffectTemplate", VictoryEffectTemplate);
}
