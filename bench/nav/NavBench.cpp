// One navigation step of a crowd: agents that start scattered at random walk through each other to the
// places of a formation (2 units apart, an agent per 4 square units) and are pushed apart on the way.
// Every two seconds of walking the crowd stands back at its start, so that the figure is the same mix of
// steps however many the benchmark runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/World.h"
#include "platform/nav/NavigationAgent.h"

using namespace Platform;

namespace {

constexpr float Step = 1.0f / 60;
constexpr int WalkSteps = 120;

void NavigationStep(benchmark::State& state) {
    auto agents = static_cast<int>(state.range(0));
    float half = std::sqrt(static_cast<float>(agents) * 4) / 2;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-half, half);
    auto columns = static_cast<int>(std::ceil(half));
    World world;
    std::vector<NavigationAgent*> crowd;
    std::vector<glm::vec3> start;
    for (int i = 0; i < agents; ++i) {
        auto& object = world.CreateObject("Soldier");
        start.push_back({place(random), 0, place(random)});
        object.Transform().SetPosition(start.back());
        auto& agent = object.Add<NavigationAgent>();
        agent.SetRadius(0.7f);
        agent.SetSpeed(5);
        agent.SetDestination(
            {static_cast<float>(i % columns) * 2 - half, 0, static_cast<float>(i / columns) * 2 - half});
        crowd.push_back(&agent);
    }
    world.Step(Step);
    int walked = 0;
    for (auto _ : state) {
        if (++walked == WalkSteps) {
            state.PauseTiming();
            for (std::size_t i = 0; i < crowd.size(); ++i) {
                crowd[i]->Transform().SetPositionAndRotation(start[i], glm::quat(1, 0, 0, 0));
                crowd[i]->SetEnabled(false);  // drops the velocity: the walk starts again from rest
                crowd[i]->SetEnabled(true);
            }
            walked = 0;
            state.ResumeTiming();
        }
        world.Step(Step);
    }
    state.counters["per agent"] = benchmark::Counter(
        agents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(NavigationStep)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
