#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class AnimationController;
}

class MeleeAttack;
class Health;

// The final fight's opponent: walks to the level's boss destination, absorbs the allies' hits, shrinks
// a step with each, and completes the level when it dies.
class EnemyBoss : public Platform::Component {
public:
    static constexpr std::string_view DestinationTag = "EnemyBossDestination";

    EnemyBoss();
    void Reflect(Platform::Fields& fields) override;
    // Finds its melee attack and health, and the destination.
    void OnCreate() override;
    // Announces itself, takes every ally as a target and binds its hit and death listeners.
    void OnStart() override;
    void OnFrame() override;

    // Called right after cloning, before the start.
    void Setup(float speed, int hp);
    const Platform::Ref<::Health>& Health() const { return _health; }

private:
    void OnMeleeAttack();
    void KillInCombatSequence();
    void SetRunAnimation(bool run);

    Platform::Ref<Platform::Transform> _meleeAttackImpactTransform;
    Platform::Ref<Platform::AnimationController> _animator;
    Platform::Ref<Platform::SceneObject> _character;
    Platform::Ref<MeleeAttack> _meleeAttack;
    Platform::Ref<::Health> _health;
    float _speed = 0;
    glm::vec3 _destination{0};
    int _animatorParamRunId;
    float _scaleStep = 0;
    // The size of the death effect's particles, whatever the effect template's own.
    float _deathEffectScale = 3;
};
