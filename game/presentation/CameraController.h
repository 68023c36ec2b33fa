#pragma once

#include "platform/core/Component.h"

// Declaration only: its behaviour arrives with the presentation work.
class CameraController : public Platform::Component {
public:
    // Shows the victory effect; called once when the level is completed, before the state changes.
    void ShowVictoryEffect();
};
