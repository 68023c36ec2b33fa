/*
 * Turns melee hits and the suicide strike into a current hit-point count, passing the new value to
 * the bar before the kill event is raised.
 */
#include "game/soldiers/Health.h"

#include "game/soldiers/HitPointsDisplay.h"
#include "platform/data/Fields.h"

void Health::Reflect(Platform::Fields& fields) {
    fields.Add("_hpBarHandler", _hpBarHandler);
}

void Health::Setup(int hp) {
    _hp = hp;
    _currentHP = hp;
    if (_hpBarHandler) _hpBarHandler->Setup(hp);
}

void Health::MeleeAttackTargetTakeDamage(int damage) {
    // This guard keeps later hits from raising the kill event again; 3 points hit for 5 end at -2.
    if (_currentHP <= 0) return;
    // The hit is announced before the points drop, so that the boss shrinks before it dies.
    _onMeleeAttackReceived.Invoke();
    _currentHP -= damage;
    UpdateBar();
    if (_currentHP <= 0) _onUnitKilled.Invoke();
}

glm::vec3 Health::MeleeAttackTargetGetPosition() const {
    return Transform().Position();
}

void Health::MeleeAttackSuicide() {
    _currentHP = 0;
    UpdateBar();
    _onUnitKilled.Invoke();
}

void Health::UpdateBar() {
    if (_hpBarHandler) _hpBarHandler->UpdateUI(_currentHP);
}
