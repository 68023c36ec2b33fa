#include "game/soldiers/Enemy.h"

#include "game/gate/SoldierDeathByGate.h"
#include "game/match/GameManager.h"
#include "game/match/GameSettings.h"
#include "game/match/Services.h"
#include "game/soldiers/Ally.h"
#include "game/soldiers/ComponentExtensions.h"
#include "game/soldiers/Formation.h"
#include "platform/core/Scenes.h"
#include "platform/physics/Collider.h"

namespace {
Services& Registry() { return *Services::Instance(); }
GameManager& Manager() { return *Registry().GameManager(); }
const GameSettings& Settings() { return *Registry().GameSettings(); }
}  // namespace

void Enemy::OnStart() {
    Manager().OnEnemySpawned(*this);
    if (auto deathByGate = Get<SoldierDeathByGate>()) {
        deathByGate->OnKilledByGate.AddListener([this] { KilledByGate(); });
        deathByGate->OnKilledByGateBonus.AddListener([this] { KilledByGateBonus(); });
    }
}

void Enemy::OnTriggerContact(Platform::Collider& other) {
    if (other.Object().CompareTag(CastleTag)) {
        Manager().OnCastleAttacked();
        return;
    }
    if (!other.Object().CompareTag(BattlegroundTag)) return;
    auto victim = Registry().Formation()->GetNearestAlly(Transform().Position());
    if (!victim) return;
    // The ally dies first: its report resets the combo before this enemy is scored.
    victim->KillInCombatSequence();
    KillInCombatSequence();
}

void Enemy::KillInCombatSequence() {
    Manager().OnEnemyKilledInCombat(*this);
    ComponentExtensions::CloneAtCurrentTransform(*this, Settings().EnemyDeathByCombatEffectTemplate);
    Object().SetActive(false);
    Platform::Scenes::Destroy(Object());
}

void Enemy::KilledByGate() {
    ComponentExtensions::CloneAtCurrentTransform(*this, Settings().EnemyDeathByGateEffectTemplate);
    Manager().OnEnemyKilledByGate(*this);
}

void Enemy::KilledByGateBonus() {
    ComponentExtensions::CloneAtCurrentTransform(*this, Settings().EnemyDeathBetweenDoorsEffectTemplate);
    Manager().OnEnemyKilledByGateBonus(*this);
}
