#pragma once

#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"

namespace Platform {

class World;
class NavigationAgent;

// Steps every enabled agent once per frame on scaled time, then pushes apart agents that overlap. It runs
// in the Routines phase: after every OnFrame and resumed routine, so a destination set this frame is walked
// this frame, and before tweens and animation read the poses. Agents join it on creation.
class NavigationSystem : public FrameSystem {
public:
    explicit NavigationSystem(World&) {}
    FramePhase Phase() const override { return FramePhase::Routines; }
    void Step() override;

    void Register(NavigationAgent& agent);

private:
    std::vector<Ref<NavigationAgent>> ActiveAgents();
    static void Separate(const std::vector<Ref<NavigationAgent>>& agents);

    std::vector<Ref<NavigationAgent>> _agents;
};

}  // namespace Platform
