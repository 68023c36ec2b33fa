#include "game/match/LevelDefinition.h"

#include "platform/animation/AnimatorControllerAsset.h"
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
    GateController = nullptr;
    Platform::Log::Info("Level Generated!");
}

namespace {
// Every soldier is a scene object with a collider and a path: past these counts a level exhausts memory
// or time before it is played.
constexpr std::int32_t MaxSoldiers = 10000;
constexpr std::int32_t MaxInitialAllies = 1000;
// Seconds: 0 spawns every frame; beyond an hour a float countdown no longer takes off a frame's time. A
// minimum above the maximum is allowed: the draw takes the two in order.
constexpr Platform::FieldRange<float> SpawnInterval{0.0f, 3600.0f};
// A speed of 0 stands still; far above the top, one step crosses the whole field and jumps its triggers.
constexpr Platform::FieldRange<float> Speed{0.0f, 1000.0f};
// A boss of 0 hit points ignores every hit and so can never die; the top keeps its hit points, healed by
// every ally's strike of negative damage, within 32 bits.
constexpr Platform::FieldRange<std::int32_t> BossHitPoints{1, 1000000};
}  // namespace

bool LevelDefinition::Check(Platform::FieldContext& context) {
    if (AlliesCount > 0 || EnemiesCount > 0) return true;
    Platform::FieldContext::FieldScope scope(context, "AlliesCount");
    context.Fail(
        "a level needs at least one soldier to run at the gate (AlliesCount and EnemiesCount are 0)");
    return false;
}

void LevelDefinition::Reflect(Platform::Fields& fields) {
    fields.Add("AlliesCount", AlliesCount, {0, MaxSoldiers});
    fields.Add("EnemiesCount", EnemiesCount, {0, MaxSoldiers});
    fields.Add("SoldierSpeed", SoldierSpeed, Speed);
    fields.Add("SpawnIntervalMin", SpawnIntervalMin, SpawnInterval);
    fields.Add("SpawnIntervalMax", SpawnIntervalMax, SpawnInterval);
    fields.Add("InitialAllies", InitialAllies, {0, MaxInitialAllies});
    fields.Add("EnemyBossHP", EnemyBossHP, BossHitPoints);
    fields.Add("AlliesWithTreasureProbability", AlliesWithTreasureProbability, {0.0f, 1.0f});
    fields.Add("DoubleGate", DoubleGate);
    fields.Add("TutorialList", TutorialList);
    fields.Add("GateController", GateController);
}
