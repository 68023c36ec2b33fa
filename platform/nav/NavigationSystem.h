#pragma once

#include <cstdint>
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

    // A grid of square cells over the ground: each cell lists the agents standing in it.
    struct Cell {
        std::int64_t key;
        int head;  // the first agent in it, -1: none
    };
    std::int64_t CellKey(glm::vec3 position) const;
    void Rebin(std::size_t cells);
    Cell& SlotOf(std::int64_t key);
    int FirstIn(std::int64_t key);
    int& Head(std::int64_t key);
    void Bin(int agent);
    void Unbin(int agent);
    // Moves an agent that was pushed to the cell it stands in now.
    void Follow(int agent);

    std::vector<Ref<NavigationAgent>> _agents;
    // Reused from step to step.
    std::vector<NavigationAgent*> _active;
    std::vector<glm::vec3> _positions;
    std::vector<int> _candidates;
    bool _moved = false;
    float _cellSize = 1;
    std::vector<Cell> _cells;  // open addressing; a power of two in size
    std::size_t _usedCells = 0;
    std::vector<std::int64_t> _cellOf;
    std::vector<int> _next, _previous;
};

}  // namespace Platform
