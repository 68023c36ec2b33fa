#include "game/gate/TutorialManager.h"

#include <algorithm>

#include "game/gate/Gate.h"
#include "game/match/Services.h"
#include "platform/core/Clock.h"
#include "platform/log/Log.h"

namespace {

// Its own line: "Missing expected Gate component" already names a gate collider without a gate.
Platform::Ref<Gate> RegistryGate() {
    auto gate = Services::Find(&Services::Gate);
    if (!gate) Platform::Log::Error("Tutorial has no gate to watch: the level scene holds no Gate");
    return gate;
}

}  // namespace

// The listener holds the manager weakly: the gate may outlive it while the scenes unload.
void TutorialManager::OnLevelLoadCompleted() {
    auto gate = RegistryGate();
    if (!gate) return;
    gate->OnGateStateChanged().AddListener([self = Self<TutorialManager>()] {
        if (self) self->CheckAndResolveCurrentTutorial();
    });
}

void TutorialManager::SetTutorials(const std::vector<::TutorialState>& tutorials) {
    _tutorials = tutorials;
}

void TutorialManager::TriggerTutorial(::TutorialState tutorialState) {
    if (std::find(_tutorials.begin(), _tutorials.end(), tutorialState) != _tutorials.end())
        SetTutorialState(tutorialState);
}

// A hint whose lesson the player has already carried out is dropped for the rest of the level.
void TutorialManager::SetTutorialState(::TutorialState tutorialState) {
    if (!CanChangeState(tutorialState)) {
        RemoveFirst(tutorialState);
        return;
    }
    Platform::Clock::SetTimeScale(GetTimeScaleForTutorialState(tutorialState));
    _tutorialState = tutorialState;
    _tutorialStateSubject.Submit(tutorialState);
}

bool TutorialManager::CanChangeState(::TutorialState tutorialState) const {
    switch (tutorialState) {
        case ::TutorialState::NONE:
            return true;
        case ::TutorialState::OPEN:
        case ::TutorialState::CLOSE: {
            auto gate = RegistryGate();
            return gate &&
                   IsGateOpenOrOpening(gate->GateState()) == (tutorialState == ::TutorialState::CLOSE);
        }
    }
    Platform::Log::Error("Unhandled tutorial state");
    return false;
}

// Without a gate to watch, an active hint counts as done rather than pausing the game for good.
bool TutorialManager::CheckCurrentTutorialCompleted() const {
    switch (_tutorialState) {
        case ::TutorialState::NONE:
            return true;
        case ::TutorialState::OPEN:
        case ::TutorialState::CLOSE: {
            auto gate = RegistryGate();
            return !gate ||
                   IsGateOpenOrOpening(gate->GateState()) == (_tutorialState == ::TutorialState::OPEN);
        }
    }
    Platform::Log::Error("Unhandled tutorial state");
    return true;
}

// Runs inside the gate's SetState, after its parameter changed: one tap ends the hint even though the
// paused game does not advance the gate's animation.
void TutorialManager::CheckAndResolveCurrentTutorial() {
    if (_tutorialState == ::TutorialState::NONE || !CheckCurrentTutorialCompleted()) return;
    RemoveFirst(_tutorialState);
    SetTutorialState(::TutorialState::NONE);
}

void TutorialManager::RemoveFirst(::TutorialState tutorialState) {
    auto found = std::find(_tutorials.begin(), _tutorials.end(), tutorialState);
    if (found != _tutorials.end()) _tutorials.erase(found);
}

float TutorialManager::GetTimeScaleForTutorialState(::TutorialState tutorialState) {
    return tutorialState == ::TutorialState::NONE ? 1.0f : 0.0f;
}

bool TutorialManager::IsGateOpenOrOpening(::GateState gateState) {
    switch (gateState) {
        case ::GateState::Open:
        case ::GateState::Opening:
            return true;
        case ::GateState::Close:
        case ::GateState::Closing:
            return false;
    }
    Platform::Log::Error("Unhandled case");
    return false;
}
