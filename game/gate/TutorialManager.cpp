#include "game/gate/TutorialManager.h"

#include <algorithm>

#include "game/gate/Gate.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/core/Clock.h"
#include "platform/data/Fields.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Its own line: "Missing expected Gate component" already names a gate collider without a gate.
Platform::Ref<Gate> RegistryGate() {
    auto gate = Services::Find(&Services::Gate);
    if (!gate) Platform::Log::Error("Tutorial has no gate to watch: the level scene holds no Gate");
    return gate;
}

int IntroductionBit(::TutorialState tutorialState) {
    return 1 << static_cast<int>(tutorialState);
}

}  // namespace

void TutorialManager::Reflect(Platform::Fields& fields) {
    // Beyond an hour the float count of the time shown no longer takes in a frame's time.
    fields.Add("_introductionSeconds", _introductionSeconds, {0.0f, 3600.0f});
}

void TutorialManager::OnStart() {
    auto gameManager = Services::Find(&Services::GameManager);
    if (!gameManager) return;
    auto self = Self<TutorialManager>();
    _gameStateObserver = gameManager->GameStateSubject().Subscribe([self](::GameState state) {
        if (self) self->BindGameState(state);
    });
    _comboObserver = gameManager->ComboSubject().Subscribe([self](std::optional<int> combo) {
        if (self) self->BindCombo(combo);
    });
}

// A lesson that goes with its scene (the level left from a pause) leaves the next scene running.
void TutorialManager::OnDestroy() {
    if (_tutorialState != ::TutorialState::NONE && !IsIntroduction(_tutorialState))
        Platform::Clock::SetTimeScale(1);
    if (_gameStateObserver) _gameStateObserver->Dispose();
    if (_comboObserver) _comboObserver->Dispose();
    _gameStateObserver.reset();
    _comboObserver.reset();
}

// Only the frame of a press counts, as for the gate; the press may also switch a gate, which is fine.
void TutorialManager::OnFrame() {
    if (!IsIntroduction(_tutorialState)) return;
    _introductionShown += Platform::Clock::UnscaledFrameTime();
    if (Platform::Pointer::WentDown() || _introductionShown >= _introductionSeconds) EndIntroduction();
}

// An introduction does not outlast the play it speaks of: the result screens show without it.
void TutorialManager::BindGameState(::GameState state) {
    if (state == ::GameState::FinalFight) TriggerTutorial(::TutorialState::FINAL_FIGHT);
    bool over = state == ::GameState::LevelCompleted || state == ::GameState::LevelFailed;
    if (over && IsIntroduction(_tutorialState)) EndIntroduction();
}

// The combo shows on the screen from two kills in a row.
void TutorialManager::BindCombo(std::optional<int> combo) {
    if (combo && *combo >= 2) TriggerTutorial(::TutorialState::COMBO);
}

bool TutorialManager::IsIntroduced(::TutorialState tutorialState) {
    return (Platform::PreferenceStore::GetInt(IntroducedKey) & IntroductionBit(tutorialState)) != 0;
}

void TutorialManager::EndIntroduction() {
    SetTutorialState(::TutorialState::NONE);
}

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
    if (IsIntroduction(tutorialState)) return Introduce(tutorialState);
    if (std::find(_tutorials.begin(), _tutorials.end(), tutorialState) != _tutorials.end())
        SetTutorialState(tutorialState);
}

// A lesson keeps the overlay; an older introduction gives it up. The new one counts as had once it
// shows, as a lesson may take the overlay before it has gone.
void TutorialManager::Introduce(::TutorialState tutorialState) {
    bool lesson = _tutorialState != ::TutorialState::NONE && !IsIntroduction(_tutorialState);
    if (lesson || IsIntroduced(tutorialState)) return;
    Platform::PreferenceStore::SetInt(
        IntroducedKey, Platform::PreferenceStore::GetInt(IntroducedKey) | IntroductionBit(tutorialState));
    _introductionShown = 0;
    SetTutorialState(tutorialState);
}

// A hint whose lesson the player has already carried out is dropped for the rest of the level.
void TutorialManager::SetTutorialState(::TutorialState tutorialState) {
    if (!CanChangeState(tutorialState)) {
        RemoveFirst(tutorialState);
        return;
    }
    // Only lessons hold the game: an introduction neither stops it nor, as it goes, starts it again (the
    // pause menu may be holding it meanwhile).
    bool introductionEnds = tutorialState == ::TutorialState::NONE && IsIntroduction(_tutorialState);
    if (!IsIntroduction(tutorialState) && !introductionEnds)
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
        case ::TutorialState::DOUBLE_GATE:
        case ::TutorialState::TREASURE:
        case ::TutorialState::COMBO:
        case ::TutorialState::FINAL_FIGHT:
            return true;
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
        case ::TutorialState::DOUBLE_GATE:
        case ::TutorialState::TREASURE:
        case ::TutorialState::COMBO:
        case ::TutorialState::FINAL_FIGHT:
            return false;  // not the gate's business: the final fight opens it as it is introduced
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
