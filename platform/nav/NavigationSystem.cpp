#include "platform/nav/NavigationSystem.h"

#include <glm/glm.hpp>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"

namespace Platform {

namespace {

// Pairwise pushes move the crowd in small rounds: one round can push an agent into a third one.
constexpr int SeparationRounds = 4;

}  // namespace

void NavigationSystem::Register(NavigationAgent& agent) { _agents.push_back(agent.Self<NavigationAgent>()); }

void NavigationSystem::Step() {
    float deltaTime = Clock::FrameTime();
    if (deltaTime <= 0.0f) return;  // paused: nothing walks or pushes
    auto agents = ActiveAgents();
    for (auto& agent : agents) agent->Steer(deltaTime);
    Separate(agents);
}

std::vector<Ref<NavigationAgent>> NavigationSystem::ActiveAgents() {
    std::erase_if(_agents, [](const Ref<NavigationAgent>& agent) { return !agent; });
    std::vector<Ref<NavigationAgent>> active;
    for (auto& agent : _agents) {
        const SceneObject& object = agent->Object();
        if (agent->Enabled() && object.ActiveInHierarchy() && !object.IsDestroying()) active.push_back(agent);
    }
    return active;
}

// Pushes every overlapping pair apart on the ground, each by half the overlap, so that agents end at least
// the sum of their radii apart. Two agents on the same spot part along x, in registration order.
void NavigationSystem::Separate(const std::vector<Ref<NavigationAgent>>& agents) {
    std::vector<glm::vec3> positions;
    for (auto& agent : agents) positions.push_back(agent->Transform().Position());
    bool moved = false;
    for (int round = 0; round < SeparationRounds; ++round) {
        for (std::size_t a = 0; a < agents.size(); ++a) {
            for (std::size_t b = a + 1; b < agents.size(); ++b) {
                glm::vec3 offset = positions[b] - positions[a];
                offset.y = 0.0f;
                float distance = glm::length(offset);
                float overlap = agents[a]->Radius() + agents[b]->Radius() - distance;
                if (overlap <= 0.0f) continue;
                glm::vec3 away = distance > 0.0f ? offset / distance : glm::vec3(1, 0, 0);
                positions[a] -= away * (overlap / 2.0f);
                positions[b] += away * (overlap / 2.0f);
                moved = true;
            }
        }
    }
    if (!moved) return;
    for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->Transform().SetPosition(positions[i]);
}

}  // namespace Platform
