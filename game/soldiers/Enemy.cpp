/*
 * Decides an enemy's fate by what it touches: at the castle it reports an attack to the game
 * manager, on the battleground it trades its life for that of the nearest ally in the formation.
 * Start announces it and binds its gate listeners.
 */
#include "game/soldiers/Enemy.h"

#include "game/soldiers/Ally.h"
#include "game/soldiers/Formation.h"
#include "game/soldiers/MatchAccess.h"
#include "game/soldiers/SoldierDeath.h"
#include "game/soldiers/SoldierMovement.h"
#include "platform/physics/Collider.h"

void Enemy::OnCreate() {
    _soldierMovement = Get<::SoldierMovement>();
}

void Enemy::OnStart() {
    MatchAccess::Manager().OnEnemySpawned(Self<Enemy>());
    SoldierDeath::ListenToGate(*this, SoldierKind::Enemy);
}

void Enemy::OnTriggerContact(Platform::Collider& other) {
    if (other.Object().CompareTag(CastleTag)) {
        MatchAccess::Manager().OnCastleAttacked();
        // Touching the castle does not kill the enemy here.
        return;
    }
    if (!other.Object().CompareTag(BattlegroundTag)) return;
    auto formation = MatchAccess::Formation();
    if (!formation) return;
    auto victim = formation->GetNearestAlly(Transform().Position());
    // When the formation has no ally to give, the enemy survives the contact.
    if (!victim) return;
    // The ally dies first: its report resets the combo before this enemy is scored.
    victim->KillInCombatSequence();
    KillInCombatSequence();
}

void Enemy::KillInCombatSequence() {
    SoldierDeath::Die(*this, SoldierKind::Enemy, DeathCause::Combat);
}
