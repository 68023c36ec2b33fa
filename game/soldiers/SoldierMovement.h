#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "game/soldiers/MovementMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class AnimationController;
class NavigationAgent;
}  // namespace Platform

class GatePassage;
class MeleeAttack;

// Moves a soldier in its current mode and drives its "run" animation parameter with the walking speed.
// It never chooses the mode: the formation does.
class SoldierMovement : public Platform::Component {
public:
    SoldierMovement();
    void Reflect(Platform::Fields& fields) override;
    // Finds the soldier's own navigation agent and melee attack; either may be missing.
    void OnCreate() override;
    void OnFrame() override;

    float Speed() const { return _speed; }
    // Also the navigation agent's speed, when there is one.
    void SetSpeed(float speed);
    // The same as SetSpeed.
    void Setup(float speed);

    MovementMode Mode() const { return _mode; }
    // Ignores the current mode. Formation and TowardGate disable the agent; MeleeAttack enables it and
    // stops it just inside the attack range.
    void SetMode(MovementMode mode);

    glm::vec3 FormationDestination() const { return _formationDestination; }
    void SetFormationDestination(glm::vec3 destination) { _formationDestination = destination; }
    glm::quat FormationRotation() const { return _formationRotation; }
    void SetFormationRotation(glm::quat rotation) { _formationRotation = rotation; }
    Platform::Ref<Platform::Transform> MeleeTarget() const { return _meleeTarget; }
    void SetMeleeTarget(Platform::Ref<Platform::Transform> target) { _meleeTarget = std::move(target); }

private:
    void MoveTowardGate();
    void MoveToFormation();
    void ChaseMeleeTarget();
    void SetRunAnimation(bool run);

    Platform::Ref<Platform::AnimationController> _animator;
    glm::vec3 _formationDestination{0};
    glm::quat _formationRotation{1, 0, 0, 0};
    Platform::Ref<Platform::Transform> _meleeTarget;
    Platform::Ref<Platform::NavigationAgent> _navMeshAgent;
    Platform::Ref<::MeleeAttack> _meleeAttack;
    std::vector<Platform::Ref<GatePassage>> _passages;  // the level's gate openings, found on the charge
    float _speed = 0;
    // How far inside its melee reach an attacker stops, so that the attack can strike.
    float _stopInsideReach = 0.1f;
    MovementMode _mode = MovementMode::TowardGate;
    int _animatorParamRunId;
};
