#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/match/TutorialState.h"

namespace Platform {
struct AnimatorControllerAsset;
class Fields;
class FieldContext;
}  // namespace Platform

// The tuning asset of one level. A fresh asset holds the defaults below.
struct LevelDefinition {
    std::int32_t AlliesCount = 10;
    std::int32_t EnemiesCount = 10;
    float SoldierSpeed = 20.0f;
    float SpawnIntervalMin = 0.75f;
    float SpawnIntervalMax = 1.5f;
    std::int32_t InitialAllies = 5;
    std::int32_t EnemyBossHP = 10;
    float AlliesWithTreasureProbability = 0.3f;
    bool DoubleGate = false;
    std::vector<TutorialState> TutorialList;
    // The controller the level scene's gates play instead of their own, so that a level's data chooses
    // how its gates stand when it starts (the first levels teach closing first, so their gate starts
    // open); empty keeps the scene's controller.
    std::shared_ptr<const Platform::AnimatorControllerAsset> GateController;

    // Authoring aid: fills every field with a fresh random value (global generator), in field order.
    void GenerateLevel();

    // Refuses a level where no soldier ever runs at the gate: it would never end.
    bool Check(Platform::FieldContext& context);
    void Reflect(Platform::Fields& fields);
};
