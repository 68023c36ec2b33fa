#include "platform/nav/NavigationSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"

namespace Platform {

namespace {

// Pairwise pushes move the crowd in small rounds: one round can push an agent into a third one.
constexpr int SeparationRounds = 4;
constexpr std::int64_t NoCell = std::numeric_limits<std::int64_t>::min();
// Far enough out for any position the game uses; positions beyond it (or not finite) share the edge.
constexpr double CellLimit = 1 << 30;

std::int64_t CellIndex(float coordinate, float cellSize) {
    double index = std::floor(static_cast<double>(coordinate) / cellSize);
    if (!(index > -CellLimit)) index = -CellLimit;
    if (!(index < CellLimit)) index = CellLimit;
    return static_cast<std::int64_t>(index);
}

std::int64_t KeyOf(std::int64_t x, std::int64_t z) { return (x << 32) ^ (z & 0xffffffff); }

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
    float largestRadius = -std::numeric_limits<float>::infinity();
    for (NavigationAgent* agent : _active) {
        _positions.push_back(agent->Transform().Position());
        largestRadius = std::max(largestRadius, agent->Radius());
    }
    // The largest sum of two radii: agents farther apart than that cannot overlap.
    float reach = 2 * largestRadius;
    if (!(reach > 0) || !std::isfinite(reach)) return;
    _moved = false;
    for (int round = 0; round < SeparationRounds; ++round) SeparateRound(reach);
    if (!_moved) return;
    for (std::size_t i = 0; i < _active.size(); ++i) _active[i]->Transform().SetPosition(_positions[i]);
}

void NavigationSystem::SeparateRound(float reach) {
    // Candidates are gathered with room to spare, and again once the first agent has been pushed by half
    // of it, so that no pair within reach is ever missed.
    float spare = reach / 2;
    _cellSize = reach + spare;
    std::size_t count = _active.size();
    Rebin(std::bit_ceil(std::max<std::size_t>(count * 4, 16)));

    for (std::size_t a = 0; a < count; ++a) {
        glm::vec3 gatheredAt = _positions[a];
        Gather(gatheredAt, reach + spare, a);
        for (std::size_t k = 0; k < _candidates.size(); ++k) {
            std::size_t b = static_cast<std::size_t>(_candidates[k]);
            glm::vec3 offset = _positions[b] - _positions[a];
            offset.y = 0.0f;
            float distance = glm::length(offset);
            float overlap = _active[a]->Radius() + _active[b]->Radius() - distance;
            if (overlap <= 0.0f) continue;
            glm::vec3 away = distance > 0.0f ? offset / distance : glm::vec3(1, 0, 0);
            _positions[a] -= away * (overlap / 2.0f);
            _positions[b] += away * (overlap / 2.0f);
            _moved = true;
            Follow(static_cast<int>(a));
            Follow(static_cast<int>(b));
            glm::vec3 drift = glm::abs(_positions[a] - gatheredAt);
            if (std::max(drift.x, drift.z) > spare / 2) {
                gatheredAt = _positions[a];
                Gather(gatheredAt, reach + spare, b);
                k = static_cast<std::size_t>(-1);
            }
        }
    }
}

void NavigationSystem::Gather(glm::vec3 around, float reach, std::size_t after) {
    _candidates.clear();
    std::int64_t lowX = CellIndex(around.x - reach, _cellSize), highX = CellIndex(around.x + reach, _cellSize);
    std::int64_t lowZ = CellIndex(around.z - reach, _cellSize), highZ = CellIndex(around.z + reach, _cellSize);
    for (std::int64_t x = lowX; x <= highX; ++x) {
        for (std::int64_t z = lowZ; z <= highZ; ++z) {
            for (int agent = FirstIn(KeyOf(x, z)); agent >= 0; agent = _next[agent]) {
                if (static_cast<std::size_t>(agent) > after) _candidates.push_back(agent);
            }
        }
    }
    std::sort(_candidates.begin(), _candidates.end());
}

std::int64_t NavigationSystem::CellKey(glm::vec3 position) const {
    return KeyOf(CellIndex(position.x, _cellSize), CellIndex(position.z, _cellSize));
}

void NavigationSystem::Rebin(std::size_t cells) {
    std::size_t count = _active.size();
    _cells.assign(cells, Cell{NoCell, -1});
    _usedCells = 0;
    _cellOf.assign(count, NoCell);
    _next.assign(count, -1);
    _previous.assign(count, -1);
    for (std::size_t i = 0; i < count; ++i) Bin(static_cast<int>(i));
}

NavigationSystem::Cell& NavigationSystem::SlotOf(std::int64_t key) {
    std::size_t mask = _cells.size() - 1;
    std::size_t slot = static_cast<std::size_t>(static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull >> 20) & mask;
    while (_cells[slot].key != key && _cells[slot].key != NoCell) slot = (slot + 1) & mask;
    return _cells[slot];
}

int NavigationSystem::FirstIn(std::int64_t key) {
    Cell& cell = SlotOf(key);
    return cell.key == key ? cell.head : -1;
}

int& NavigationSystem::Head(std::int64_t key) {
    Cell& cell = SlotOf(key);
    if (cell.key == NoCell) {
        cell.key = key;
        ++_usedCells;
    }
    return cell.head;
}

void NavigationSystem::Follow(int agent) {
    if (CellKey(_positions[agent]) == _cellOf[agent]) return;
    // Cells that emptied keep their slots: the table grows (and every agent is binned again) when half full.
    if (2 * (_usedCells + 1) > _cells.size()) return Rebin(_cells.size() * 2);
    Unbin(agent);
    Bin(agent);
}

void NavigationSystem::Bin(int agent) {
    std::int64_t key = CellKey(_positions[agent]);
    int& head = Head(key);
    _cellOf[agent] = key;
    _previous[agent] = -1;
    _next[agent] = head;
    if (head >= 0) _previous[head] = agent;
    head = agent;
}

void NavigationSystem::Unbin(int agent) {
    if (_previous[agent] >= 0) _next[_previous[agent]] = _next[agent];
    else Head(_cellOf[agent]) = _next[agent];
    if (_next[agent] >= 0) _previous[_next[agent]] = _previous[agent];
}

}  // namespace Platform
