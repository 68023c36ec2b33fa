/*
 * Looks up the reward for Ally and Enemy under each of Gate, GateBonus and Combat, and checks what
 * it holds. One test covers the effect and the combo; the other covers the points, which Read
 * works out from a GameSettings and the reward's own entry.
 */
#include <gtest/gtest.h>

#include "game/match/GameSettings.h"
#include "game/match/SoldierReward.h"

namespace {

using S = GameSettings;
using Combo = SoldierReward::Combo;

// Every kind and cause has its own row: the effect of that death, and what it does to the combo.
TEST(SoldierRewardTest, EveryKindAndCauseHasTheEffectAndComboOfThatDeath) {
    struct Case {
        SoldierKind kind;
        DeathCause cause;
        // A pointer to a member of GameSettings: the test compares which field a reward names, so
        // it needs neither a settings object nor a loaded template.
        Platform::TemplateRef S::*effect;
        Combo combo;
    };
    for (Case c : {
             Case{SoldierKind::Ally, DeathCause::Gate, &S::AllyDeathByGateEffectTemplate, Combo::Reset},
             Case{SoldierKind::Ally, DeathCause::GateBonus, &S::AllyDeathBetweenDoorsEffectTemplate,
                  Combo::Reset},
             Case{SoldierKind::Ally, DeathCause::Combat, &S::AllyDeathByCombatEffectTemplate, Combo::Reset},
             Case{SoldierKind::Enemy, DeathCause::Gate, &S::EnemyDeathByGateEffectTemplate, Combo::Raise},
             Case{SoldierKind::Enemy, DeathCause::GateBonus, &S::EnemyDeathBetweenDoorsEffectTemplate,
                  Combo::Raise},
             Case{SoldierKind::Enemy, DeathCause::Combat, &S::EnemyDeathByCombatEffectTemplate, Combo::Keep},
         }) {
        const SoldierReward& reward = SoldierReward::Of(c.kind, c.cause);
        // Packs both values into one number for the failure message, the kind in the tens and the
        // cause in the units: kind 1 with cause 2 shows as 12.
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(c.cause));
        EXPECT_EQ(reward.kind, c.kind);
        EXPECT_EQ(reward.cause, c.cause);
        EXPECT_EQ(reward.effect, c.effect);
        EXPECT_EQ(reward.combo, c.combo);
    }
}

// Only a kill between the doors pays a bonus; an ally's death pays nothing.
TEST(SoldierRewardTest, OnlyAnEnemyKilledBetweenTheDoorsPaysABonusAndNoAllyPays) {
    GameSettings settings;
    // Two different amounts, neither of them zero, so that swapping points and bonus would show.
    // An enemy killed by GateBonus must give 3 and 7, by the other causes 3 and 0.
    settings.PointsPerEnemyKilled = 3;
    settings.PointsKillBetweenDoors = 7;
    for (auto cause : {DeathCause::Gate, DeathCause::GateBonus, DeathCause::Combat}) {
        const auto& ally = SoldierReward::Of(SoldierKind::Ally, cause);
        EXPECT_EQ(
            SoldierReward::Read(settings, ally.points) + SoldierReward::Read(settings, ally.bonusPoints), 0);
        const auto& enemy = SoldierReward::Of(SoldierKind::Enemy, cause);
        EXPECT_EQ(SoldierReward::Read(settings, enemy.points), 3);
        EXPECT_EQ(SoldierReward::Read(settings, enemy.bonusPoints), cause == DeathCause::GateBonus ? 7 : 0);
    }
}

}  // namespace
