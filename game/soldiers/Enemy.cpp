/*
 * Handles an enemy soldier's contacts and deaths. Castle contact is reported to the manager, while
 * battleground contact trades this enemy for the nearest ally in the formation. OnStart connects
 * the two gate events to handlers that add an effect and a report, leaving removal to the gate;
 * combat death does the removal itself.
 */
#include "game/soldiers/Enemy.h"

#include "game/gate/SoldierDeathByGate.h"
#include "game/soldiers/Ally.h"
#include "game/soldiers/ComponentExtensions.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/MatchAccess.h"
#include "platform/core/Scenes.h"
#include "platform/physics/Collider.h"

void Enemy::OnStart() {
    MatchAccess::Manager().OnEnemySpawned(*this);
    if (auto deathByGate = Get<SoldierDeathByGate>()) {
        deathByGate->OnKilledByGate.AddListener([this] { KilledByGate(); });
        deathByGate->OnKilledByGateBonus.AddListener([this] { KilledByGateBonus(); });
    }
}

void Enemy::OnTriggerContact(Platform::Collider& other) {
    if (other.Object().CompareTag(CastleTag)) {
        MatchAccess::Manager().OnCastleAttacked();
        return;
    }
    if (!other.Object().CompareTag(BattlegroundTag)) return;
    auto formation = MatchAccess::Formation();
    if (!formation) return;
    auto victim = formation->GetNearestAlly(Transform().Position());
    // With no ally to take, the enemy stays alive and nothing is reported.
    if (!victim) return;
    // The ally dies first: its report resets the combo before this enemy is scored.
    victim->KillInCombatSequence();
    KillInCombatSequence();
}

void Enemy::KillInCombatSequence() {
    MatchAccess::Manager().OnEnemyKilledInCombat(*this);
    ComponentExtensions::CloneDeathEffect(*this, MatchAccess::Settings().EnemyDeathByCombatEffectTemplate);
    Object().SetActive(false);
    Platform::Scenes::Destroy(Object());
}

void Enemy::KilledByGate() {
    ComponentExtensions::CloneDeathEffect(*this, MatchAccess::Settings().EnemyDeathByGateEffectTemplate);
    MatchAccess::Manager().OnEnemyKilledByGate(*this);
}

// Unlike an ally's, this death has a report of its own, so the manager can tell it from a plain
// gate kill.
void Enemy::KilledByGateBonus() {
    ComponentExtensions::CloneDeathEffect(*this,
                                          MatchAccess::Settings().EnemyDeathBetweenDoorsEffectTemplate);
    MatchAccess::Manager().OnEnemyKilledByGateBonus(*this);
}
