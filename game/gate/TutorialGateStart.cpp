/*
 * Follows the match's game state from OnStart to OnDestroy and, on reaching the menu, checks the
 * tutorial manager's pending hints before touching the gate found in OnCreate.
 */
#include "game/gate/TutorialGateStart.h"

#include <algorithm>

#include "game/gate/Gate.h"
#include "game/gate/TutorialManager.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/log/Log.h"

void TutorialGateStart::OnCreate() {
    _gate = Get<Gate>();
    if (!_gate) Platform::Log::Error("Missing expected Gate component");
}

void TutorialGateStart::OnStart() {
    auto gameManager = Services::Require(&Services::GameManager, "GameManager");
    if (!gameManager) return;
    _gameStateObserver =
        gameManager->GameStateSubject().Subscribe([self = Self<TutorialGateStart>()](GameState state) {
            // The captured reference is tested first, so a call after the component is gone does
            // nothing.
            if (self) self->BindGameState(state);
        });
}

void TutorialGateStart::OnDestroy() {
    if (_gameStateObserver) _gameStateObserver->Dispose();
    _gameStateObserver.reset();
}

void TutorialGateStart::BindGameState(GameState state) {
    if (state != GameState::Menu || !_gate) return;
    auto tutorialManager = Services::Find(&Services::TutorialManager);
    if (!tutorialManager) return;
    const auto& pending = tutorialManager->Tutorials();
    // Setting rather than switching keeps a repeat harmless: a second menu state leaves the gate
    // open.
    if (std::find(pending.begin(), pending.end(), TutorialState::CLOSE) != pending.end())
        _gate->SetState(true);
}
