#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"
#include "platform/nav/GroundGrid.h"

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
    void CollectActiveAgents();
    void Separate();
    // One pass over the pairs, cell by cell; whether it pushed any.
    bool SeparateRound();

    std::vector<Ref<NavigationAgent>> _agents;
    // Reused from step to step.
    std::vector<NavigationAgent*> _active;
    std::vector<glm::vec2> _positions;  // on the ground: x and z
    std::vector<float> _radii;
    GroundGrid _grid;
};

}  // namespace Platform
