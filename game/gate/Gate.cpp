/*
 * Drives the gate through one bool on its animation controller and derives its state from that
 * bool plus the layer's transition flag. Both SwitchState and the final fight end in SetState,
 * which writes the bool before it tells listeners. The game state subscription made in OnStart
 * lasts until OnDestroy.
 */
#include "game/gate/Gate.h"

#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "platform/animation/AnimationController.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"

using Platform::AnimationController;

Gate::Gate() : _animatorParamOpen(AnimationController::ParameterId("open")) {}

void Gate::Reflect(Platform::Fields& fields) {
    fields.Add("_onGateStateChanged", _onGateStateChanged);
}

void Gate::OnCreate() {
    _animator = Get<AnimationController>();
    if (!_animator) Platform::Log::Error("Missing expected AnimationController component on the gate");
}

void Gate::OnStart() {
    auto gameManager = Services::Require(&Services::GameManager, "GameManager");
    if (!gameManager) return;
    _gameStateObserver =
        gameManager->GameStateSubject().Subscribe([this](::GameState state) { BindGameState(state); });
}

void Gate::OnDestroy() {
    // The callback captures a bare `this`, so the subscription has to end before the gate is gone.
    if (_gameStateObserver) _gameStateObserver->Dispose();
    _gameStateObserver.reset();
}

// A gate without a controller reads as closed and at rest.
::GateState Gate::GateState() const {
    // The bool gives the direction, the transition flag only whether it is still under way: true
    // while moving reads Opening, and flipping it to false mid-move reads Closing.
    bool moving = _animator && _animator->IsInTransition(_animatorOpenAnimationLayer);
    bool open = _animator && _animator->GetBool(_animatorParamOpen);
    if (open) return moving ? ::GateState::Opening : ::GateState::Open;
    return moving ? ::GateState::Closing : ::GateState::Close;
}

// Reverses a moving gate at once: tapping an opening gate closes it again.
void Gate::SwitchState() {
    switch (GateState()) {
        case ::GateState::Open:
        case ::GateState::Opening:
            SetState(false);
            return;
        case ::GateState::Close:
        case ::GateState::Closing:
            SetState(true);
            return;
    }
    Platform::Log::Error("Unhandled case");
}

void Gate::SetState(bool open) {
    // Without a controller the write is skipped, yet listeners are still called.
    if (_animator) _animator->SetBool(_animatorParamOpen, open);
    _onGateStateChanged.Invoke();
}

void Gate::BindGameState(::GameState state) {
    if (state == ::GameState::FinalFight) SetState(true);
}
