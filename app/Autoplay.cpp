#include "app/Autoplay.h"

#include <algorithm>

#include "app/ButtonPress.h"
#include "app/ScreenFinger.h"
#include "game/gate/Gate.h"
#include "game/gate/TutorialManager.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "game/soldiers/Ally.h"
#include "game/soldiers/Enemy.h"
#include "game/soldiers/SoldierMovement.h"
#include "platform/core/Clock.h"
#include "platform/physics/SphereCollider.h"

namespace {

// A soldier this far past the gate's centre line is through: closing doors no longer reach it.
constexpr float ThroughDistance = 1.5f;
// An ally this many door swings (the gate's opening, as its controller plays it) from the doors gets the
// gate opened: the eased swing clears the way only near its end, and the tap lands a frame later.
constexpr float OpenLeadSwings = 2;

// The nearest soldier still to pass a gate.
struct Approach {
    float distance;  // along its run, to the gate's centre line
    float speed;
    bool enemy;
    Platform::Ref<Platform::Component> soldier;
};

bool IsOpenSide(GateState state) {
    return state == GateState::Open || state == GateState::Opening;
}

bool WrongSide(const auto& plan) {
    return plan.open && *plan.open != IsOpenSide(plan.gate->GateState());
}

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

Autoplay::Autoplay(ScreenFinger& finger, GateTargets targets, const PlayerProfile& profile,
                   std::uint32_t seed)
    : _finger(finger), _targets(targets), _profile(profile), _random(seed) {
    if (profile.Reacts()) _reflexes.emplace(profile, seed);
}

void Autoplay::BeforeFrame() {
    auto gameManager = Services::Find(&Services::GameManager);
    if (!gameManager) return;
    switch (gameManager->GameState()) {
        case GameState::Menu:
            _finger.PressButton(ButtonPress::StartLevel);
            break;
        case GameState::Game:
            WorkGates();
            break;
        case GameState::LevelCompleted:
            _finger.PressButton(ButtonPress::NextLevel);
            break;
        case GameState::LevelFailed:
            _finger.PressButton(ButtonPress::RetryLevel);
            break;
        default:
            break;
    }
}

void Autoplay::WorkGates() {
    auto plans = LevelGates();
    if (_profile.RandomTapInterval > 0) return TapAtRandom(plans);
    PlanForSoldiers(plans);
    PlanForHint(plans);
    if (_reflexes) return TapAsPerson(plans);
    TapFirstWrong(plans);
}

// One tap a frame at most, like one finger: the first gate that is on the wrong side gets it, the hinted
// one before the others.
void Autoplay::TapFirstWrong(const std::vector<GatePlan>& plans) {
    auto firstWrong = [&plans](bool hinted) {
        return std::find_if(plans.begin(), plans.end(), [hinted](const GatePlan& plan) {
            return plan.hinted == hinted && WrongSide(plan);
        });
    };
    auto wrong = firstWrong(true);
    if (wrong == plans.end()) wrong = firstWrong(false);
    if (wrong != plans.end()) TapGate(*wrong->gate);
}

// A person's reflexes keep real time: they go on reacting while a hint holds the game.
void Autoplay::TapAsPerson(const std::vector<GatePlan>& plans) {
    std::vector<bool> wrongSide;
    for (const auto& plan : plans) wrongSide.push_back(WrongSide(plan));
    double now = Platform::Clock::UnscaledTime();
    auto gate = _reflexes->Due(wrongSide, now);
    if (gate && TapGate(*plans[*gate].gate)) _reflexes->Tapped(now);
}

// Any gate, at gaps from a fifth to nine fifths of the profile's interval.
void Autoplay::TapAtRandom(const std::vector<GatePlan>& plans) {
    double now = Platform::Clock::UnscaledTime();
    auto gap = [this] { return _random.Range(0.2f, 1.8f) * _profile.RandomTapInterval; };
    if (!_nextRandomTap) _nextRandomTap = now + gap();
    if (plans.empty() || now < *_nextRandomTap) return;
    const auto& plan = plans[static_cast<std::size_t>(_random.Next(0, static_cast<int>(plans.size())))];
    if (TapGate(*plan.gate)) _nextRandomTap = now + gap();
}

// A running soldier touches a closed door this far before the gate's centre line: its body's radius (its
// trigger sphere, as the soldier's asset sets it) and half the door's thickness (the gate's asset). The
// nearest ally stays the nearest for many frames: its body is looked for once.
float Autoplay::ContactReach(const Platform::Ref<Platform::Component>& soldier,
                             float doorHalfThickness) const {
    if (_bodyOf.soldier != soldier) _bodyOf = {soldier, soldier->Get<Platform::SphereCollider>()};
    const Platform::SphereCollider* body = _bodyOf.body.Get();
    float radius = body ? body->Radius() * body->Transform().LossyScale().x : 0;
    return radius + doorHalfThickness;
}

bool Autoplay::TapGate(const Gate& gate) {
    auto point = _targets.TapPoint(gate);
    return point && _finger.Tap(*point);
}

// Gates stand still: their tap colliders' centres are taken once per level scene.
const std::vector<Autoplay::GatePlan>& Autoplay::LevelGates() {
    bool gone =
        _gates.empty() || std::any_of(_gates.begin(), _gates.end(), [](auto& plan) { return !plan.gate; });
    if (!gone) return _gates;
    _gates.clear();
    for (auto& gate : GateTargets::Gates()) {
        if (auto centre = _targets.TapCentre(*gate))
            _gates.push_back({gate, *centre, std::nullopt, false, GateTargets::DoorHalfThickness(*gate),
                              GateTargets::DoorSeconds(*gate)});
    }
    return _gates;
}

// Each soldier runs straight along its facing at the gate it is lined up with. The nearest one in sight
// still to pass a gate decides: an enemy shuts it at once, an ally has it opened just in time (a person
// allows for their own reaction), so that the gate stays shut for as long as it can.
void Autoplay::PlanForSoldiers(std::vector<GatePlan>& plans) const {
    const float reaction = (_profile.ReactionMin + _profile.ReactionMax) / 2;
    std::vector<std::optional<Approach>> nearest(plans.size());
    auto consider = [&](const Platform::Ref<Platform::Component>& soldier, float speed, bool enemy) {
        const Platform::Transform& place = soldier->Transform();
        glm::vec3 forward = glm::normalize(Flat(place.Forward()));
        std::optional<std::size_t> lane;
        float laneOffset = 0;
        float ahead = 0;
        for (std::size_t i = 0; i < plans.size(); ++i) {
            glm::vec3 offset = Flat(plans[i].centre - place.Position());
            float along = glm::dot(offset, forward);
            float sideways = glm::length(offset - along * forward);
            if (!lane || sideways < laneOffset) lane = i, laneOffset = sideways, ahead = along;
        }
        if (!lane || ahead < -ThroughDistance || ahead > _profile.SightDistance) return;
        if (!nearest[*lane] || ahead < nearest[*lane]->distance)
            nearest[*lane] = Approach{ahead, speed, enemy, soldier};
    };
    const auto& gameManager = *Services::Instance()->GameManager();
    // Every soldier of the match is looked at every frame: the movements are read where they are kept.
    for (const auto& enemy : gameManager.Enemies()) {
        const SoldierMovement* movement = enemy ? enemy->SoldierMovement().Get() : nullptr;
        if (movement && enemy->Object().ActiveInHierarchy()) consider(enemy, movement->Speed(), true);
    }
    for (const auto& ally : gameManager.Allies()) {
        const SoldierMovement* movement = ally ? ally->SoldierMovement().Get() : nullptr;
        if (movement && movement->Mode() == MovementMode::TowardGate && ally->Object().ActiveInHierarchy()) {
            consider(ally, movement->Speed(), false);
        }
    }
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (!nearest[i]) continue;
        if (nearest[i]->enemy) {
            plans[i].open = false;
        } else if (float reach = ContactReach(nearest[i]->soldier, plans[i].doorHalfThickness);
                   nearest[i]->speed > 0 && (nearest[i]->distance - reach) / nearest[i]->speed <=
                                                OpenLeadSwings * plans[i].doorSeconds + reaction) {
            plans[i].open = true;
        }
    }
}

// A hint holds the game until the registry's gate does what it asks.
void Autoplay::PlanForHint(std::vector<GatePlan>& plans) const {
    auto services = Services::Instance();
    auto tutorialManager = services->TutorialManager();
    auto hinted = services->Gate();
    // An introduction asks nothing of the gate.
    if (!tutorialManager || !hinted || tutorialManager->TutorialState() == TutorialState::NONE ||
        IsIntroduction(tutorialManager->TutorialState()))
        return;
    auto plan = std::find_if(plans.begin(), plans.end(), [&](const GatePlan& p) { return p.gate == hinted; });
    if (plan == plans.end()) return;
    plan->open = tutorialManager->TutorialState() == TutorialState::OPEN;
    plan->hinted = true;
}
