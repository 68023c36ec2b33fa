#pragma once

#include <glm/glm.hpp>

#include "platform/core/Event.h"

// What a melee attack can hit.
class MeleeAttackTarget {
public:
    virtual ~MeleeAttackTarget() = default;
    virtual void MeleeAttackTargetTakeDamage(int damage) = 0;
    // World position, for the range test and the attacker's turn.
    virtual glm::vec3 MeleeAttackTargetGetPosition() const = 0;
    // Raised once, when the unit dies.
    virtual Platform::Event<>& OnUnitKilled() = 0;
};
