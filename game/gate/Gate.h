#pragma once

#include <memory>

#include "game/gate/GateState.h"
#include "game/match/GameState.h"
#include "kit/core/Observer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Platform {
class AnimationController;
}

// The gate between the spawn points and the player's side. It keeps no state of its own: whether it is
// open, opening, closed or closing is read back from its animation controller on every ask, and it
// changes only through the controller's bool "open".
class Gate : public Platform::Component {
public:
    Gate();
    void Reflect(Platform::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    ::GateState GateState() const;
    // Raised at the end of every SetState, after the parameter has changed.
    Platform::Event<>& OnGateStateChanged() { return _onGateStateChanged; }

    // Opens a closed or closing gate, closes an open or opening one.
    void SwitchState();
    // Sets "open" and raises OnGateStateChanged (also when the value was already set).
    void SetState(bool open);
    // The final fight opens the gate; every other state is ignored.
    void BindGameState(::GameState state);

private:
    static constexpr int _animatorOpenAnimationLayer = 0;
    Platform::Ref<Platform::AnimationController> _animator;
    int _animatorParamOpen;
    std::shared_ptr<ZeltoGameKit::Core::Observer<::GameState>> _gameStateObserver;
    Platform::Event<> _onGateStateChanged;
};
