/*
 * Moves a soldier each frame according to its mode and sets the run parameter to match. The gate
 * and formation modes write the transform directly and act only in the Game state, while the melee
 * chase gives a destination to the navigation agent. SetMode therefore disables the agent outside
 * the chase, so that the two do not both steer the soldier. OnCreate must have found the agent and
 * the melee attack before the chase begins.
 */
#include "game/soldiers/SoldierMovement.h"

#include "game/gate/GatePassage.h"
#include "game/soldiers/MatchAccess.h"
#include "game/soldiers/MeleeAttack.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Clock.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"
#include "platform/nav/NavigationAgent.h"

using Platform::Clock;

namespace {
GameState CurrentState() {
    return MatchAccess::Manager().GameState();
}

// One step of at most `maxDistance` toward `target`, never past it.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    glm::vec3 offset = target - current;
    float distance = glm::length(offset);
    // From 0 toward 10 with a step of 3 the result is 3; from 8 it is exactly 10. The zero test
    // keeps the division below from a zero length even if the step is negative.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + offset / distance * maxDistance;
}
}  // namespace

SoldierMovement::SoldierMovement() : _animatorParamRunId(Platform::AnimationController::ParameterId("run")) {}

void SoldierMovement::Reflect(Platform::Fields& fields) {
    fields.Add("_animator", _animator);
    // Stopping outside the reach, the attacker would never strike.
    fields.Add("_stopInsideReach", _stopInsideReach, {0.0f, 1000.0f});
}

void SoldierMovement::OnCreate() {
    _navMeshAgent = Get<Platform::NavigationAgent>();
    _meleeAttack = Get<::MeleeAttack>();
}

void SoldierMovement::SetSpeed(float speed) {
    _speed = speed;
    if (_navMeshAgent) _navMeshAgent->SetSpeed(speed);
}

void SoldierMovement::Setup(float speed) {
    SetSpeed(speed);
}

void SoldierMovement::SetMode(MovementMode mode) {
    // Repeating MeleeAttack does not refresh the passages or the stopping distance, so the attack
    // range has to be set up before the switch to that mode.
    if (mode == _mode) return;
    _mode = mode;
    if (mode != MovementMode::MeleeAttack) {
        if (_navMeshAgent) _navMeshAgent->SetEnabled(false);
        return;
    }
    if (!_navMeshAgent || !_meleeAttack) return;
    _passages = GatePassage::InLevel();
    _navMeshAgent->SetEnabled(true);
    // A range of 2 with the default 0.1 stops the agent at 1.9. The margin matters because the
    // strike test wants a distance strictly below the range.
    _navMeshAgent->SetStoppingDistance(_meleeAttack->AttackRange() - _stopInsideReach);
}

void SoldierMovement::OnFrame() {
    switch (_mode) {
        case MovementMode::TowardGate:
            MoveTowardGate();
            break;
        case MovementMode::Formation:
            MoveToFormation();
            break;
        case MovementMode::MeleeAttack:
            ChaseMeleeTarget();
            break;
    }
}

void SoldierMovement::MoveTowardGate() {
    bool playing = CurrentState() == GameState::Game;
    if (playing) Transform().Translate({0, 0, _speed * Clock::FrameTime()});
    SetRunAnimation(playing);
}

void SoldierMovement::MoveToFormation() {
    if (CurrentState() != GameState::Game) return SetRunAnimation(false);
    auto& transform = Transform();
    glm::vec3 offset = _formationDestination - transform.Position();
    // MoveTowards ends exactly on the place, so the next frame takes the standing branch unless
    // the destination has moved.
    if (glm::dot(offset, offset) > Clock::FloatEpsilon) {
        transform.SetPosition(
            MoveTowards(transform.Position(), _formationDestination, _speed * Clock::FrameTime()));
        transform.LookAt(_formationDestination);
        SetRunAnimation(true);
    } else {
        // Standing in place: rewriting the same rotation would only mark the transform changed for
        // everything that follows transforms.
        if (transform.Rotation() != _formationRotation) transform.SetRotation(_formationRotation);
        SetRunAnimation(false);
    }
}

void SoldierMovement::ChaseMeleeTarget() {
    if (!_navMeshAgent) {
        Platform::Log::Error("Missing expected Nav Mesh Agent");
        return SetRunAnimation(false);
    }
    // Renewed every frame, as soldier and target both move. In other states, or without a target,
    // no new destination is given.
    if (CurrentState() == GameState::FinalFight && _meleeTarget)
        _navMeshAgent->SetDestination(
            GatePassage::Waypoint(_passages, Transform().Position(), _meleeTarget->Position()));
    glm::vec3 velocity = _navMeshAgent->DesiredVelocity();
    // The animation follows the velocity the agent wants, not the mode, so a chaser that wants
    // none is shown standing.
    SetRunAnimation(glm::dot(velocity, velocity) > Clock::FloatEpsilon);
}

void SoldierMovement::SetRunAnimation(bool run) {
    // The parameter carries the speed itself, not a flag, so a change of _speed shows on the next
    // call.
    if (_animator) _animator->SetFloat(_animatorParamRunId, run ? _speed : 0.0f);
}
