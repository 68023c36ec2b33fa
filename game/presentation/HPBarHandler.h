#pragma once

#include "platform/core/Component.h"

// Declaration only: its behaviour arrives with the presentation work.
class HPBarHandler : public Platform::Component {
public:
    // The unit's full hit points.
    void Setup(int hp);
    // Shows the hit points left.
    void UpdateUI(int currentHP);
};
