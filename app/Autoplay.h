#pragma once

#include <optional>
#include <vector>

#include "app/GateTargets.h"
#include "platform/core/Ref.h"

class Gate;
class ScreenFinger;

// The --autoplay player. Before every frame it looks at the match the way a player looks at the screen,
// and taps where a player would: start at the menu, next level or retry on a result, the gate that a
// tutorial hint asks for, and each gate shut before an enemy reaches it and open before an ally does.
class Autoplay {
public:
    Autoplay(ScreenFinger& finger, GateTargets targets) : _finger(finger), _targets(targets) {}

    void BeforeFrame();

private:
    struct GatePlan {
        Platform::Ref<Gate> gate;
        glm::vec3 centre{0};
        std::optional<bool> open;  // what the gate should be; empty while nothing asks for a change
    };

    void WorkGates();
    // The level's gates, found again only when the scene that held them is gone.
    const std::vector<GatePlan>& LevelGates();
    void PlanForSoldiers(std::vector<GatePlan>& plans) const;
    void PlanForHint(std::vector<GatePlan>& plans) const;

    ScreenFinger& _finger;
    GateTargets _targets;
    std::vector<GatePlan> _gates;
};
