#include "platform/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"

namespace Platform {

namespace {

// Pairwise pushes move the crowd in small rounds: one round can push an agent into a third one.
constexpr int SeparationRounds = 4;
// The grid has about this many cells per agent, and never more than this many columns or rows.
constexpr float CellsPerAgent = 2;
constexpr int MaxColumns = 4096;

}  // namespace

void NavigationSystem::Register(NavigationAgent& agent) { _agents.push_back(agent.Self<NavigationAgent>()); }

void NavigationSystem::Step() {
    float deltaTime = Clock::FrameTime();
    if (deltaTime <= 0.0f) return;  // paused: nothing walks or pushes
    CollectActiveAgents();
    for (NavigationAgent* agent : _active) agent->Steer(deltaTime);
    Separate();
}

void NavigationSystem::CollectActiveAgents() {
    std::erase_if(_agents, [](const Ref<NavigationAgent>& agent) { return !agent; });
    _active.clear();
    for (auto& agent : _agents) {
        const SceneObject& object = agent->Object();
        if (agent->Enabled() && object.ActiveInHierarchy() && !object.IsDestroying()) _active.push_back(agent.Get());
    }
}

// Pushes every overlapping pair apart on the ground, each by half the overlap, so that agents end at least
// the sum of their radii apart. Two agents on the same spot part along x, in registration order. Pairs are
// taken in order (by the first agent, then the second), each against the positions the earlier pushes left;
// the grid only spares testing the pairs that are too far apart to touch.
void NavigationSystem::Separate() {
    _positions.clear();
    _radii.clear();
    float largestRadius = -std::numeric_limits<float>::infinity();
    for (NavigationAgent* agent : _active) {
        _positions.push_back(agent->Transform().Position());
        _radii.push_back(agent->Radius());
        largestRadius = std::max(largestRadius, agent->Radius());
    }
    // The largest sum of two radii: agents farther apart than that cannot overlap.
    float reach = 2 * largestRadius;
    if (!(reach > 0) || !std::isfinite(reach)) return;
    bool moved = false;
    // A round that pushes nothing leaves the next ones nothing to push.
    for (int round = 0; round < SeparationRounds; ++round) {
        _moved = false;
        SeparateRound(reach);
        if (!_moved) break;
        moved = true;
    }
    if (!moved) return;
    for (std::size_t i = 0; i < _active.size(); ++i) _active[i]->Transform().SetPosition(_positions[i]);
}

void NavigationSystem::SeparateRound(float reach) {
    // Candidates are gathered with room to spare, and again once the first agent has been pushed by half
    // of it, so that no pair within reach is ever missed.
    float spare = reach / 2;
    Rebin(reach + spare);
    for (std::size_t a = 0; a < _active.size(); ++a) {
        if (_drift > _cellSize / 2) Rebin(reach + spare);
        glm::vec3 gatheredAt = _positions[a];
        Gather(gatheredAt, reach + spare, a);
        for (std::size_t k = 0; k < _candidates.size(); ++k) {
            std::size_t b = static_cast<std::size_t>(_candidates[k]);
            glm::vec3 offset = _positions[b] - _positions[a];
            offset.y = 0.0f;
            float distance = glm::length(offset);
            float overlap = _radii[a] + _radii[b] - distance;
            if (overlap <= 0.0f) continue;
            glm::vec3 away = distance > 0.0f ? offset / distance : glm::vec3(1, 0, 0);
            _positions[a] -= away * (overlap / 2.0f);
            _positions[b] += away * (overlap / 2.0f);
            _moved = true;
            Drifted(a);
            Drifted(b);
            glm::vec3 drift = glm::abs(_positions[a] - gatheredAt);
            if (std::max(drift.x, drift.z) > spare / 2) {
                gatheredAt = _positions[a];
                Gather(gatheredAt, reach + spare, b);
                k = static_cast<std::size_t>(-1);
            }
        }
    }
}

// Agents stay in the cell they were binned in; a query reaches farther by the most any agent moved since.
void NavigationSystem::Gather(glm::vec3 around, float reach, std::size_t after) {
    _candidates.clear();
    reach += _drift;
    int lowX = Column(around.x - reach), highX = Column(around.x + reach);
    int lowZ = Row(around.z - reach), highZ = Row(around.z + reach);
    for (int z = lowZ; z <= highZ; ++z) {
        auto first = static_cast<std::size_t>(z * _columns);
        for (int end = _cellStart[first + highX + 1], i = _cellStart[first + lowX]; i < end; ++i) {
            if (static_cast<std::size_t>(_binned[i]) > after) _candidates.push_back(_binned[i]);
        }
    }
    std::sort(_candidates.begin(), _candidates.end());
}

void NavigationSystem::Drifted(std::size_t agent) {
    glm::vec3 drift = glm::abs(_positions[agent] - _binnedAt[agent]);
    _drift = std::max({_drift, drift.x, drift.z});
}

// The grid covers the crowd as it stands; agents pushed beyond it count in its edge cells, and so do
// the queries that reach beyond it, so that a query still finds every agent within its reach.
void NavigationSystem::Rebin(float smallestCell) {
    float lowX = std::numeric_limits<float>::max(), highX = std::numeric_limits<float>::lowest();
    float lowZ = lowX, highZ = highX;
    for (glm::vec3 position : _positions) {
        lowX = std::min(lowX, position.x), highX = std::max(highX, position.x);
        lowZ = std::min(lowZ, position.z), highZ = std::max(highZ, position.z);
    }
    float width = std::max(highX - lowX, 0.0f), depth = std::max(highZ - lowZ, 0.0f);
    float area = width * depth / (CellsPerAgent * static_cast<float>(_positions.size()));
    _cellSize = std::max({smallestCell, std::sqrt(area), std::max(width, depth) / MaxColumns});
    if (!std::isfinite(_cellSize)) _cellSize = std::numeric_limits<float>::max();
    _originX = std::isfinite(lowX) ? lowX : 0.0f;
    _originZ = std::isfinite(lowZ) ? lowZ : 0.0f;
    _columns = _rows = MaxColumns;  // bounds the first two lookups
    _columns = Column(highX) + 1;
    _rows = Row(highZ) + 1;
    // Agents by cell, row by row, each cell in ascending order (a counting sort).
    _cellStart.assign(static_cast<std::size_t>(_columns * _rows) + 1, 0);
    _cellOf.clear();
    for (glm::vec3 position : _positions) {
        _cellOf.push_back(Row(position.z) * _columns + Column(position.x));
        ++_cellStart[static_cast<std::size_t>(_cellOf.back()) + 1];
    }
    for (std::size_t cell = 1; cell < _cellStart.size(); ++cell) _cellStart[cell] += _cellStart[cell - 1];
    _binned.resize(_positions.size());
    _fill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < _positions.size(); ++i) _binned[_fill[_cellOf[i]]++] = static_cast<int>(i);
    _binnedAt = _positions;
    _drift = 0;
}

int NavigationSystem::Column(float x) const { return GridIndex(x - _originX, _columns); }
int NavigationSystem::Row(float z) const { return GridIndex(z - _originZ, _rows); }

int NavigationSystem::GridIndex(float offset, int cells) const {
    float index = std::floor(offset / _cellSize);
    if (!(index > 0)) return 0;  // not a number too
    return index < static_cast<float>(cells - 1) ? static_cast<int>(index) : cells - 1;
}

}  // namespace Platform
