#include "game/match/SoldierReward.h"

#include <array>
#include <cassert>

#include "game/match/GameSettings.h"

namespace {

using S = GameSettings;
using Combo = SoldierReward::Combo;

// The game manager makes no difference between an ally killed by the gate and one killed between the
// doors: only the effect differs. An enemy's bonus is scored before its plain kill, which adds on top.
const std::array<SoldierReward, 6> Rewards{{
    {SoldierKind::Ally, DeathCause::Gate, &S::AllyDeathByGateEffectTemplate, nullptr, nullptr, nullptr,
     nullptr, Combo::Reset},
    {SoldierKind::Ally, DeathCause::GateBonus, &S::AllyDeathBetweenDoorsEffectTemplate, nullptr, nullptr,
     nullptr, nullptr, Combo::Reset},
    {SoldierKind::Ally, DeathCause::Combat, &S::AllyDeathByCombatEffectTemplate, nullptr, nullptr, nullptr,
     nullptr, Combo::Reset},
    {SoldierKind::Enemy, DeathCause::Gate, &S::EnemyDeathByGateEffectTemplate, nullptr, nullptr,
     &S::PointsPerEnemyKilled, &S::CoinsPerEnemyKilled, Combo::Raise},
    {SoldierKind::Enemy, DeathCause::GateBonus, &S::EnemyDeathBetweenDoorsEffectTemplate,
     &S::PointsKillBetweenDoors, &S::CoinsKillBetweenDoors, &S::PointsPerEnemyKilled, &S::CoinsPerEnemyKilled,
     Combo::Raise},
    {SoldierKind::Enemy, DeathCause::Combat, &S::EnemyDeathByCombatEffectTemplate, nullptr, nullptr,
     &S::PointsPerEnemyKilled, &S::CoinsPerEnemyKilled, Combo::Keep},
}};

}  // namespace

const SoldierReward& SoldierReward::Of(SoldierKind kind, DeathCause cause) {
    for (const auto& reward : Rewards) {
        if (reward.kind == kind && reward.cause == cause) return reward;
    }
    assert(false && "Every kind and cause has a row in Rewards");
    return Rewards.front();
}

std::int32_t SoldierReward::Read(const GameSettings& settings, std::int32_t GameSettings::*field) {
    return field ? settings.*field : 0;
}
