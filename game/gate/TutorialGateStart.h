#pragma once

#include <memory>

#include "game/match/GameState.h"
#include "kit/core/Observer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Gate;

// Sets the gate of its own object up for the level's lessons: while a close hint is pending the spawner
// sends enemies first, and a hint whose lesson is already done is dropped, so a gate that starts shut
// would never teach closing. When the level is set up (the menu shows) with a close hint pending, the
// gate opens; every other level keeps the gate as its controller starts it.
class TutorialGateStart : public Platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void BindGameState(GameState state);

private:
    Platform::Ref<Gate> _gate;
    std::shared_ptr<ZeltoGameKit::Core::Observer<GameState>> _gameStateObserver;
};
