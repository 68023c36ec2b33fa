#pragma once

#include <cstdint>

#include "platform/core/Template.h"

namespace Platform {
class Fields;
class FieldContext;
}  // namespace Platform

// The global tuning asset. A fresh asset holds the defaults below; the data file sets what it names.
struct GameSettings {
    std::int32_t CoinsPerLevel = 10;  // never multiplied by the combo
    std::int32_t PointsPerEnemyKilled = 0;
    std::int32_t CoinsPerEnemyKilled = 0;
    std::int32_t PointsKillBetweenDoors = 0;
    std::int32_t CoinsKillBetweenDoors = 10;
    std::int32_t PointsPerAllyWithTreasure = 0;
    std::int32_t CoinsPerAllyWithTreasure = 10;
    std::int32_t ComboMultiplierCap = 0;  // the highest multiplier a combo reaches; 0: no cap
    Platform::TemplateRef AllyDeathByGateEffectTemplate;
    Platform::TemplateRef AllyDeathBetweenDoorsEffectTemplate;
    Platform::TemplateRef AllyDeathByCombatEffectTemplate;
    Platform::TemplateRef EnemyDeathByGateEffectTemplate;
    Platform::TemplateRef EnemyDeathBetweenDoorsEffectTemplate;
    Platform::TemplateRef EnemyDeathByCombatEffectTemplate;  // also the boss's death
    std::int32_t FormationMaxColumns = 10;
    float FormationDistanceBetweenAllies = 3.0f;
    float EnemyBossSpeed = 10.0f;
    float EnemyBossTurnSpeed = 0.3f;  // per-frame turn blend of every melee attacker
    // The four boss melee values and the suicide effect below are kept so that existing data loads;
    // nothing reads them (the boss never strikes).
    float EnemyBossMeleeAttackInterval = 1.0f;
    float EnemyBossMeleeAttackAnimationSpeed = 2.0f;
    std::int32_t EnemyBossMeleeAttackDamage = 1;
    float EnemyBossMeleeRange = 4.0f;
    Platform::TemplateRef EnemyBossDeathByCombatEffectTemplate;
    Platform::TemplateRef EnemyBossAttackEffectTemplate;
    float FinalFightSoldierSpeed = 10.0f;
    float FinalFightSoldierMeleeAttackInterval = 2.0f;
    float FinalFightSoldierMeleeAttackAnimationSpeed = 1.0f;
    std::int32_t FinalFightSoldierMeleeAttackDamage = 1;
    float FinalFightSoldierMeleeRange = 4.0f;
    bool FinalFightSoldierSuicideAttack = false;
    Platform::TemplateRef FinalFightSoldierMeleeAttackEffectTemplate;
    Platform::TemplateRef FinalFightSoldierMeleeSuicideAttackEffectTemplate;
    Platform::TemplateRef VictoryEffectTemplate;
    // The long vibration of a lost level: amplitude and frequency on the device's scale of 0 to 1.
    float DefeatVibrationAmplitude = 0.7f;
    float DefeatVibrationFrequency = 0.2f;
    float DefeatVibrationSeconds = 1.0f;

    // Refuses values that would let no final fight end, whatever the scenes: allies whose strikes never
    // land or never harm the boss (the boss itself never strikes).
    bool Check(Platform::FieldContext& context) const;
    void Reflect(Platform::Fields& fields);
};
