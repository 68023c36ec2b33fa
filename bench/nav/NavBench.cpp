// One navigation step of a crowd: agents that start scattered at random walk through each other to the
// places of a formation (2 units apart, an agent per 4 square units) and are pushed apart on the way.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "platform/core/World.h"
#include "platform/nav/NavigationAgent.h"

using namespace Platform;

namespace {

void NavigationStep(benchmark::State& state) {
    auto agents = static_cast<int>(state.range(0));
    float half = std::sqrt(static_cast<float>(agents) * 4) / 2;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-half, half);
    auto columns = static_cast<int>(std::ceil(half));
    World world;
    for (int i = 0; i < agents; ++i) {
        auto& object = world.CreateObject("Soldier");
        object.Transform().SetPosition({place(random), 0, place(random)});
        auto& agent = object.Add<NavigationAgent>();
        agent.SetRadius(0.7f);
        agent.SetSpeed(5);
        agent.SetDestination({static_cast<float>(i % columns) * 2 - half, 0, static_cast<float>(i / columns) * 2 - half});
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["per agent"] =
        benchmark::Counter(agents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(NavigationStep)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
