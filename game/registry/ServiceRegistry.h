#pragma once

#include "game/match/Services.h"

// The registry as the main scene carries it ("Services" in scene data). It sits above every game folder,
// so it alone knows each manager's type: it finds them for the entries that the folders read through
// Services.
class ServiceRegistry final : public Services {
public:
    // Finds the level scene's gate and lets the tutorial watch it.
    void OnLevelLoadCompleted() override;

protected:
    // Finds the main scene's managers; runs before any component's start.
    void SingletonBehaviourAwake() override;
};
