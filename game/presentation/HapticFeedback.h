#pragma once

#include "platform/core/Component.h"

// The match's vibrations: listens to the game manager's events and plays them through HapticManager (a
// heavy impact for every soldier killed, the long one for a defeat, a tick for every gate tapped).
class HapticFeedback : public Platform::Component {
public:
    void OnStart() override;
};
