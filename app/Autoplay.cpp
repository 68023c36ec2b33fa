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

namespace {

// A running soldier touches a closed door this far before the gate's centre line (its body's radius and
// half a door's thickness).
constexpr float ContactReach = 0.85f;
// A soldier this far past the gate's centre line is through: closing doors no longer reach it.
constexpr float ThroughDistance = 1.5f;
// The doors take 0.4 s to swing out of the way; an ally this many seconds from them gets the gate opened.
constexpr float OpenLeadSeconds = 0.8f;

// The nearest soldier still to pass a gate.
struct Approach {
    float distance;  // along its run, to the gate's centre line
    float speed;
    bool enemy;
};

bool IsOpenSide(GateState state) { return state == GateState::Open || state == GateState::Opening; }

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void Autoplay::BeforeFrame() {
    auto gameManager = Services::Find(&Services::GameManager);
    if (!gameManager) return;
    switch (gameManager->GameState()) {
        case GameState::Menu: _finger.PressButton(ButtonPress::StartLevel); break;
        case GameState::Game: WorkGates(); break;
        case GameState::LevelCompleted: _finger.PressButton(ButtonPress::NextLevel); break;
        case GameState::LevelFailed: _finger.PressButton(ButtonPress::RetryLevel); break;
        default: break;
    }
}

// One tap a frame at most, like one finger: the first gate that is on the wrong side gets it.
void Autoplay::WorkGates() {
    auto plans = LevelGates();
    PlanForSoldiers(plans);
    PlanForHint(plans);
    for (const auto& plan : plans) {
        if (!plan.open || *plan.open == IsOpenSide(plan.gate->GateState())) continue;
        if (auto point = _targets.TapPoint(*plan.gate)) _finger.Tap(*point);
        return;
    }
}

// Gates stand still: their tap colliders' centres are taken once per level scene.
const std::vector<Autoplay::GatePlan>& Autoplay::LevelGates() {
    bool gone = _gates.empty() || std::any_of(_gates.begin(), _gates.end(), [](auto& plan) { return !plan.gate; });
    if (!gone) return _gates;
    _gates.clear();
    for (auto& gate : GateTargets::Gates()) {
        if (auto centre = _targets.TapCentre(*gate)) _gates.push_back({gate, *centre, std::nullopt});
    }
    return _gates;
}

// Each soldier runs straight along its facing at the gate it is lined up with. The nearest one still to
// pass a gate decides: an enemy shuts it at once, an ally has it opened just in time, so that the gate
// stays shut for as long as it can.
void Autoplay::PlanForSoldiers(std::vector<GatePlan>& plans) const {
    std::vector<std::optional<Approach>> nearest(plans.size());
    auto consider = [&](const Platform::Transform& soldier, float speed, bool enemy) {
        glm::vec3 forward = glm::normalize(Flat(soldier.Forward()));
        std::optional<std::size_t> lane;
        float laneOffset = 0;
        float ahead = 0;
        for (std::size_t i = 0; i < plans.size(); ++i) {
            glm::vec3 offset = Flat(plans[i].centre - soldier.Position());
            float along = glm::dot(offset, forward);
            float sideways = glm::length(offset - along * forward);
            if (!lane || sideways < laneOffset) lane = i, laneOffset = sideways, ahead = along;
        }
        if (!lane || ahead < -ThroughDistance) return;
        if (!nearest[*lane] || ahead < nearest[*lane]->distance) nearest[*lane] = Approach{ahead, speed, enemy};
    };
    const auto& gameManager = *Services::Instance()->GameManager();
    for (const auto& enemy : gameManager.Enemies()) {
        auto movement = enemy ? enemy->Get<SoldierMovement>() : nullptr;
        if (movement && enemy->Object().ActiveInHierarchy()) consider(enemy->Transform(), movement->Speed(), true);
    }
    for (const auto& ally : gameManager.Allies()) {
        auto movement = ally ? ally->SoldierMovement() : nullptr;
        if (movement && movement->Mode() == MovementMode::TowardGate && ally->Object().ActiveInHierarchy()) {
            consider(ally->Transform(), movement->Speed(), false);
        }
    }
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (!nearest[i]) continue;
        if (nearest[i]->enemy) {
            plans[i].open = false;
        } else if (nearest[i]->speed > 0 &&
                   (nearest[i]->distance - ContactReach) / nearest[i]->speed <= OpenLeadSeconds) {
            plans[i].open = true;
        }
    }
}

// A hint holds the game until the registry's gate does what it asks; that gate gets the tap first.
void Autoplay::PlanForHint(std::vector<GatePlan>& plans) const {
    auto services = Services::Instance();
    auto tutorialManager = services->TutorialManager();
    auto hinted = services->Gate();
    if (!tutorialManager || !hinted || tutorialManager->TutorialState() == TutorialState::NONE) return;
    auto plan = std::find_if(plans.begin(), plans.end(), [&](const GatePlan& p) { return p.gate == hinted; });
    if (plan == plans.end()) return;
    plan->open = tutorialManager->TutorialState() == TutorialState::OPEN;
    std::rotate(plans.begin(), plan, plan + 1);
}
