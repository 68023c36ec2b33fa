/*
 * Drives the boss of the final fight, which walks to a tagged destination, trades blows with the
 * allies and dies when its health runs out. Creation finds the components and the destination,
 * Setup then supplies speed and hit points, and start derives the shrink step from those hit
 * points, so this order matters. From then on the frame update moves the boss, melee events shrink
 * it, and the kill event reports the death, leaves an effect and destroys the object.
 */
#include "game/soldiers/EnemyBoss.h"

#include <cmath>

#include "game/soldiers/Ally.h"
#include "game/soldiers/ComponentExtensions.h"
#include "game/soldiers/Health.h"
#include "game/soldiers/MatchAccess.h"
#include "game/soldiers/MeleeAttack.h"
#include "kit/extensions/ListExtensions.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/core/Clock.h"
#include "platform/core/Scenes.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"

using Platform::Clock;
using Platform::Ref;

// The parameter's id is looked up once, so the call made on each frame needs no name.
EnemyBoss::EnemyBoss() : _animatorParamRunId(Platform::AnimationController::ParameterId("run")) {}

void EnemyBoss::Reflect(Platform::Fields& fields) {
    fields.Add("_meleeAttackImpactTransform", _meleeAttackImpactTransform);
    fields.Add("_animator", _animator);
    fields.Add("_character", _character);
    fields.Add("_deathEffectScale", _deathEffectScale);
}

void EnemyBoss::OnCreate() {
    _meleeAttack = Get<MeleeAttack>();
    _health = Get<::Health>();
    auto destinations = Platform::Scenes::FindObjectsWithTag(DestinationTag);
    if (destinations.empty()) {
        // Without a destination the boss stands where it was cloned.
        Platform::Log::Error("Missing EnemyBossDestination object for current enemy boss!");
        _destination = Transform().Position();
        return;
    }
    _destination = destinations.front()->Transform().Position();
}

// Relies on OnCreate having found the health; without one, only the speed is kept.
void EnemyBoss::Setup(float speed, int hp) {
    _speed = speed;
    if (_health) _health->Setup(hp);
}

void EnemyBoss::OnStart() {
    MatchAccess::Manager().OnEnemyBossSpawned(Self<EnemyBoss>());
    if (_meleeAttack) {
        _meleeAttack->OnAttack.AddListener([this] { OnMeleeAttack(); });
        // The allies are read once, at start, so this class does not pick up one that spawns
        // later. An empty ally reference maps to an empty target instead of being read through.
        _meleeAttack->SetTargets(ZeltoGameKit::Extensions::ListExtensions::FlatMap(
            MatchAccess::Manager().Allies(),
            [](const Ref<Ally>& ally) -> Ref<MeleeAttackTarget> { return ally ? ally->Health() : nullptr; }));
    }
    if (_health) {
        _health->OnMeleeAttackReceived().AddListener([this] { OnMeleeAttack(); });
        _health->OnUnitKilled().AddListener([this] { KillInCombatSequence(); });
        // A boss set up with no hit points dies at its first hit; it has nothing to shrink by.
        if (_character && _health->Hp() > 0)
            _scaleStep = _character->Transform().LocalScale().x / static_cast<float>(_health->Hp());
    }
}

void EnemyBoss::OnFrame() {
    auto& transform = Transform();
    glm::vec3 offset = _destination - transform.Position();
    // The squared distance is enough to tell arrival, and frames on which the boss stands still
    // need no square root.
    float distanceSquared = glm::dot(offset, offset);
    if (MatchAccess::Manager().GameState() != GameState::FinalFight ||
        distanceSquared <= Clock::FloatEpsilon) {
        return SetRunAnimation(false);
    }
    float step = _speed * Clock::FrameTime();
    // The arrived case has already returned, so dividing by the distance is defined. At speed 4
    // and a frame of 0.05 s the step is 0.2: from 1 away the boss moves 0.2 closer, and from 0.15
    // away it lands exactly on the destination instead of overshooting.
    float distance = std::sqrt(distanceSquared);
    transform.SetPosition(distance <= step ? _destination : transform.Position() + offset / distance * step);
    transform.LookAt(_destination);
    SetRunAnimation(true);
}

void EnemyBoss::SetRunAnimation(bool run) {
    // The parameter carries the speed rather than a flag, and 0 means standing.
    if (_animator) _animator->SetFloat(_animatorParamRunId, run ? _speed : 0.0f);
}

// Runs before the hit points drop (the hit event comes first), so the last hit shrinks, then kills.
void EnemyBoss::OnMeleeAttack() {
    const auto& settings = MatchAccess::Settings();
    ComponentExtensions::CloneAtTransform(*this, settings.EnemyBossAttackEffectTemplate,
                                          _meleeAttackImpactTransform);
    ComponentExtensions::CloneAtCurrentTransform(*this, settings.EnemyBossDeathByCombatEffectTemplate);
    // The step was fixed at start as the x scale over the hit points: scale 2 with 10 hit points
    // gives 0.2, so ten calls bring x down to 0. The same amount comes off each axis.
    if (_character)
        _character->Transform().SetLocalScale(_character->Transform().LocalScale() - glm::vec3(_scaleStep));
}

void EnemyBoss::KillInCombatSequence() {
    // The report and the effect come before the object is deactivated and destroyed, because both
    // still use the boss.
    MatchAccess::Manager().OnEnemyBossKilledInCombat(*this);
    auto effect = ComponentExtensions::CloneDeathEffect(
        *this, MatchAccess::Settings().EnemyDeathByCombatEffectTemplate);
    auto particles = effect ? effect->FindInChildren<Platform::ParticleEffect>() : nullptr;
    if (particles) {
        particles->Transform().SetLocalScale(glm::vec3(_deathEffectScale));
    } else {
        Platform::Log::Error(
            "Missing ParticleEffect in EnemyDeathByCombatEffectTemplate for current enemy boss!");
    }
    Object().SetActive(false);
    Platform::Scenes::Destroy(Object());
}
