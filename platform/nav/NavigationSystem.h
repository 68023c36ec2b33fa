#pragma once

#include <vector>

#include <glm/glm.hpp>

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
    void CollectActiveAgents();
    void Separate();
    void SeparateRound(float reach);
    // The agents after `after` that may lie within `reach` of `around`, in ascending order.
    void Gather(glm::vec3 around, float reach, std::size_t after);

    // A grid of square cells over the ground: each cell lists the agents that stood in it when binned.
    void Rebin(float smallestCell);
    int Column(float x) const;
    int Row(float z) const;
    int GridIndex(float offset, int cells) const;
    // Notes how far a pushed agent has moved from where it was binned.
    void Drifted(std::size_t agent);

    std::vector<Ref<NavigationAgent>> _agents;
    // Reused from step to step.
    std::vector<NavigationAgent*> _active;
    std::vector<glm::vec3> _positions;
    std::vector<float> _radii;
    std::vector<int> _candidates;
    bool _moved = false;
    float _cellSize = 1;
    float _originX = 0, _originZ = 0;
    int _columns = 1, _rows = 1;
    std::vector<int> _cellStart;  // where each cell's agents begin in _binned, row by row, and the end
    std::vector<int> _binned, _cellOf, _fill;
    std::vector<glm::vec3> _binnedAt;
    float _drift = 0;  // the most any agent moved (along x or z) since binning
};

}  // namespace Platform
