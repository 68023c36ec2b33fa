/*
 * Runs one attacker's melee loop. SetTargets fills the list, and each frame OnFrame keeps or picks
 * a current target, starts a strike when the cooldown has run out, then turns the attacker. A
 * normal strike only triggers the clip; its damage lands later, when the receiver passes on the
 * impact event. A suicide strike deals its damage at once. Setup must come first, because the
 * range starts at 0 and nothing is in range until then.
 */
#include "game/soldiers/MeleeAttack.h"

#include <algorithm>

#include "game/soldiers/AnimatorEventReceiver.h"
#include "game/soldiers/MatchAccess.h"
#include "game/soldiers/MeleeSuicideAttackResolver.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Clock.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"

using Platform::AnimationController;
using Platform::Ref;

MeleeAttack::MeleeAttack()
    : _animatorParamMeleeAttackId(AnimationController::ParameterId("melee_attack")),
      _animatorParamMeleeAttackSpeedId(AnimationController::ParameterId("melee_attack_speed")) {}

void MeleeAttack::Reflect(Platform::Fields& fields) {
    fields.Add("_animator", _animator);
    fields.Add("_animatorEventReceiver", _animatorEventReceiver);
    fields.Add("OnAttack", OnAttack);
    fields.Add("OnSuicideAttack", OnSuicideAttack);
}

void MeleeAttack::OnStart() {
    // Without a receiver the clip still plays but no normal hit lands; suicide strikes do not need
    // one.
    if (!_animatorEventReceiver) return;
    _animatorEventReceiver->OnAnimationEventReceived.AddListener(
        [self = Self<MeleeAttack>()](const Platform::AnimationEvent& animationEvent) {
            if (self) self->OnAnimationEventReceived(animationEvent);
        });
}

void MeleeAttack::Setup(int damage, float attackInterval, float attackRange, float attackAnimationSpeed,
                        bool suicideAttack) {
    _damage = damage;
    _attackInterval = attackInterval;
    _attackRange = attackRange;
    if (_animator) {
        _animator->SetFloat(_animatorParamMeleeAttackSpeedId, attackAnimationSpeed);
    } else {
        Platform::Log::Error("Missing AnimationController component for current melee attack!");
    }
    _suicideAttack = suicideAttack;
}

void MeleeAttack::SetTargets(std::span<const Ref<MeleeAttackTarget>> meleeAttackTargets) {
    for (auto& target : meleeAttackTargets) {
        // Skipping targets already held also keeps them from getting a second kill listener.
        if (!target || std::find(_meleeAttackTargets.begin(), _meleeAttackTargets.end(), target) !=
                           _meleeAttackTargets.end())
            continue;
        // The listener holds both sides weakly, so it outlives neither harmfully.
        target->OnUnitKilled().AddListener([self = Self<MeleeAttack>(), killed = target] {
            if (self) self->OnTargetKilled(killed);
        });
        _meleeAttackTargets.push_back(target);
    }
}

void MeleeAttack::OnFrame() {
    if (!_meleeAttackTargets.empty()) {
        // A current target is kept while it stays in range, even if one earlier in the list comes
        // into range too.
        if (!_currentTarget) SelectTarget();
        if (_currentTarget) {
            if (!IsTargetInRange(*_currentTarget)) {
                // The replacement is picked on the next frame, so no strike starts in this one.
                _currentTarget.Reset();
            } else if (_timeToNextMeleeAttack <= 0) {
                // With an interval of 1 s and frames of 0.25 s, the countdown leaves this frame at
                // 0.75 and reaches 0 three frames later, so the next strike starts on the fourth.
                _timeToNextMeleeAttack = _attackInterval;
                Attack();
            }
        }
    }
    // Runs down without a target as well, so an attacker that has waited long enough strikes as
    // soon as one is in range.
    _timeToNextMeleeAttack -= Platform::Clock::FrameTime();
    TurnTowardTarget();
}

void MeleeAttack::SelectTarget() {
    for (auto& target : _meleeAttackTargets) {
        if (target && IsTargetInRange(*target)) {
            _currentTarget = target;
            return;
        }
    }
}

// A fixed blend per frame, not scaled by the frame time, with the boss's turn speed for every attacker.
void MeleeAttack::TurnTowardTarget() {
    if (!_currentTarget) return;
    glm::vec3 toTarget = _currentTarget->MeleeAttackTargetGetPosition() - Transform().Position();
    // Attacker and target at the same spot give no direction to look in.
    if (glm::dot(toTarget, toTarget) <= Platform::Clock::FloatEpsilon) return;
    float factor = std::clamp(MatchAccess::Settings().EnemyBossTurnSpeed, 0.0f, 1.0f);
    glm::quat current = Transform().Rotation();
    glm::quat look = Platform::LookRotation(toTarget);
    // q and -q are the same rotation; blending toward the nearer one turns the short way round.
    if (glm::dot(current, look) < 0) look = -look;
    Transform().SetRotation(glm::normalize(glm::lerp(current, look, factor)));
}

void MeleeAttack::Attack() {
    if (_suicideAttack) {
        SuicideAttack();
    } else {
        PlayAttackAnimation();
    }
}

void MeleeAttack::SuicideAttack() {
    auto resolver = Get<MeleeSuicideAttackResolver>();
    // Checked before the event, so that without a resolver neither the event nor the damage
    // happens; the interval has already restarted by then.
    if (!resolver || !_currentTarget) return;
    OnSuicideAttack.Invoke();
    _currentTarget->MeleeAttackTargetTakeDamage(_damage);
    resolver->MeleeAttackSuicide();
}

void MeleeAttack::PlayAttackAnimation() {
    if (_animator) _animator->SetTrigger(_animatorParamMeleeAttackId);
}

void MeleeAttack::OnAnimationEventReceived(const Platform::AnimationEvent& animationEvent) {
    // The clip takes time to reach its impact, and the target may have died or left the range
    // since. The hit goes to whichever target is current now.
    if (animationEvent.stringParameter != AnimatorEventMeleeAttackHit || !_currentTarget) return;
    OnAttack.Invoke();
    _currentTarget->MeleeAttackTargetTakeDamage(_damage);
}

bool MeleeAttack::IsTargetInRange(MeleeAttackTarget& target) const {
    glm::vec3 offset = Transform().Position() - target.MeleeAttackTargetGetPosition();
    // Compares squares to avoid a root. With a range of 2, an offset of (1, 0, 1) gives 2 < 4 and
    // is in range, while exactly 2 away is not.
    return glm::dot(offset, offset) < _attackRange * _attackRange;
}

void MeleeAttack::OnTargetKilled(const Ref<MeleeAttackTarget>& target) {
    std::erase_if(_meleeAttackTargets,
                  [&target](const Ref<MeleeAttackTarget>& held) { return held == target; });
    if (_currentTarget == target) _currentTarget.Reset();
}
