#pragma once

#include <cstdint>

#include "game/soldiers/MeleeAttackTarget.h"
#include "game/soldiers/MeleeSuicideAttackResolver.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class HitPointsDisplay;

// Hit points of a unit, with a hit event (raised before the points drop) and a death event, and the
// unit's optional hit-point bar.
class Health : public Platform::Component, public MeleeAttackTarget, public MeleeSuicideAttackResolver {
public:
    void Reflect(Platform::Fields& fields) override;

    // Full and current hit points; also sets up the bar.
    void Setup(int hp);
    std::int32_t Hp() const { return _hp; }
    Platform::Event<>& OnMeleeAttackReceived() { return _onMeleeAttackReceived; }
    Platform::Event<>& OnUnitKilled() override { return _onUnitKilled; }

    // Ignored once the unit is dead; damage is applied unclamped.
    void MeleeAttackTargetTakeDamage(int damage) override;
    glm::vec3 MeleeAttackTargetGetPosition() const override;
    // Drops the hit points to 0 and raises the death event, whatever they were.
    void MeleeAttackSuicide() override;

private:
    void UpdateBar();

    Platform::Event<> _onMeleeAttackReceived;
    Platform::Event<> _onUnitKilled;
    Platform::Ref<HitPointsDisplay> _hpBarHandler;
    std::int32_t _hp = 1;
    std::int32_t _currentHP = 1;
};
