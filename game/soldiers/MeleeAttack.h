#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "game/soldiers/MeleeAttackTarget.h"
#include "platform/core/AnimationEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Platform {
class AnimationController;
}

class AnimatorEventReceiver;

// Picks the first target in range, turns toward it and strikes on an interval: through the attack clip,
// whose impact event lands the hit, or at once as a suicide strike that also ends the attacker.
class MeleeAttack : public Platform::Component {
public:
    static constexpr std::string_view AnimatorEventMeleeAttackHit = "AttackImpactEvent";

    MeleeAttack();
    void Reflect(Platform::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;

    void Setup(int damage, float attackInterval, float attackRange, float attackAnimationSpeed,
               bool suicideAttack);
    // Adds the targets it does not hold yet; each leaves the list when it dies.
    void SetTargets(std::span<const Platform::Ref<MeleeAttackTarget>> meleeAttackTargets);
    float AttackRange() const { return _attackRange; }

    // Raised when a normal strike lands.
    Platform::Event<> OnAttack;
    // Raised when a suicide strike is made.
    Platform::Event<> OnSuicideAttack;

private:
    void Attack();
    void SuicideAttack();
    void PlayAttackAnimation();
    void OnAnimationEventReceived(const Platform::AnimationEvent& animationEvent);
    bool IsTargetInRange(MeleeAttackTarget& target) const;
    void SelectTarget();
    void TurnTowardTarget();
    void OnTargetKilled(const Platform::Ref<MeleeAttackTarget>& target);

    Platform::Ref<Platform::AnimationController> _animator;
    Platform::Ref<AnimatorEventReceiver> _animatorEventReceiver;
    int _damage = 0;
    float _attackInterval = 0;
    float _attackRange = 0;
    float _timeToNextMeleeAttack = 0;
    bool _suicideAttack = false;
    std::vector<Platform::Ref<MeleeAttackTarget>> _meleeAttackTargets;
    Platform::Ref<MeleeAttackTarget> _currentTarget;
    int _animatorParamMeleeAttackId;
    int _animatorParamMeleeAttackSpeedId;
};
