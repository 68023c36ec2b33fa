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

// Moves two agents less than `apart` from each other apart along the line between them, each by half the
// overlap; whether they were that close.
bool PushApart(glm::vec2& a, glm::vec2& b, float apart) {
    glm::vec2 offset = b - a;
    // Most pairs near each other do not touch: they cost no square root. An agent at no number (a broken
    // pose) touches no one, so that it cannot spread through the crowd.
    float squared = glm::dot(offset, offset);
    if (!(squared < apart * apart)) return false;
    float distance = std::sqrt(squared);
    glm::vec2 away = distance > 0.0f ? offset / distance : glm::vec2(1, 0);
    a -= away * ((apart - distance) / 2.0f);
    b += away * ((apart - distance) / 2.0f);
    return true;
}

}  // namespace

void NavigationSystem::Register(NavigationAgent& agent) {
    _agents.push_back(agent.Self<NavigationAgent>());
}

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
        if (agent->Enabled() && object.ActiveInHierarchy() && !object.IsDestroying())
            _active.push_back(agent.Get());
    }
}

// Pushes every overlapping pair apart on the ground, each by half the overlap, so that agents end at least
// the sum of their radii apart. Two agents on the same spot part along x, in registration order. Each round
// bins the crowd on a grid of cells at least as wide as the largest sum of two radii and takes the pairs
// cell by cell, each against the positions the earlier pushes left; a pair that a push brings together in
// the middle of a round is left to the next one.
void NavigationSystem::Separate() {
    _positions.clear();
    _radii.clear();
    float largestRadius = -std::numeric_limits<float>::infinity();
    for (NavigationAgent* agent : _active) {
        glm::vec3 position = agent->Transform().Position();
        _positions.emplace_back(position.x, position.z);
        _radii.push_back(agent->Radius());
        largestRadius = std::max(largestRadius, agent->Radius());
    }
    // The largest sum of two radii: agents farther apart than that cannot overlap.
    float reach = 2 * largestRadius;
    if (!(reach > 0) || !std::isfinite(reach)) return;
    bool moved = false;
    // A round that pushes nothing leaves the next ones nothing to push.
    for (int round = 0; round < SeparationRounds; ++round) {
        _grid.Build(_positions, reach);
        if (!SeparateRound()) break;
        moved = true;
    }
    if (!moved) return;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        Transform& transform = _active[i]->Transform();
        glm::vec3 position = transform.Position();
        if (position.x != _positions[i].x || position.z != _positions[i].y)
            transform.SetPosition({_positions[i].x, position.y, _positions[i].y});
    }
}

bool NavigationSystem::SeparateRound() {
    bool pushed = false;
    _grid.ForEachNearPair([this, &pushed](int first, int second) {
        auto a = static_cast<std::size_t>(first), b = static_cast<std::size_t>(second);
        pushed |= PushApart(_positions[a], _positions[b], _radii[a] + _radii[b]);
    });
    return pushed;
}

}  // namespace Platform
