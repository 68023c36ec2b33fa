#include "game/match/LevelDefinition.h"

#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/random/GlobalRandom.h"

using Platform::GlobalRandom;

void LevelDefinition::GenerateLevel() {
    // The draws keep field order so that a seed reproduces the same level.
    AlliesCount = GlobalRandom::Range(5, 20);
    EnemiesCount = GlobalRandom::Range(10, 30);
    SoldierSpeed = GlobalRandom::Range(15.0f, 25.0f);
    SpawnIntervalMin = GlobalRandom::Range(0.65f, 0.85f);
    SpawnIntervalMax = GlobalRandom::Range(1.3f, 1.7f);
    InitialAllies = GlobalRandom::Range(4, 6);
    EnemyBossHP = GlobalRandom::Range(8, 13);
    AlliesWithTreasureProbability = GlobalRandom::Range(0.1f, 0.5f);
    DoubleGate = GlobalRandom::Range(0.0f, 1.0f) >= 0.5f;
    TutorialList = {};
    Platform::Log::Info("Level Generated!");
}

void LevelDefinition::Reflect(Platform::Fields& fields) {
    fields.Add("AlliesCount", AlliesCount);
    fields.Add("EnemiesCount", EnemiesCount);
    fields.Add("SoldierSpeed", SoldierSpeed);
    fields.Add("SpawnIntervalMin", SpawnIntervalMin);
    fields.Add("SpawnIntervalMax", SpawnIntervalMax);
    fields.Add("InitialAllies", InitialAllies);
    fields.Add("EnemyBossHP", EnemyBossHP);
    fields.Add("AlliesWithTreasureProbability", AlliesWithTreasureProbability);
    fields.Add("DoubleGate", DoubleGate);
    fields.Add("TutorialList", TutorialList);
}
