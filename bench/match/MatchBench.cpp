// The match as gatehold plays it, on a copy of the real assets: a whole default level (a level asset with
// every field at its default) played by the bot from the load of scene 0 to the result, and one frame of
// a match with 1,000 living soldiers on the field, then with 100 to 100,000 (the cost per soldier, and
// the heap allocations per frame counted by the program's operator new).
#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "bench/match/field/AllocationCounter.h"
#include "bench/match/field/AssetsWithLevel.h"
#include "bench/match/field/MatchField.h"
#include "game/match/GameManager.h"
#include "platform/log/Log.h"

namespace {

void DefaultLevelPlayedByTheBot(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    AssetsWithLevel copy("{}");
    std::int64_t frames = 0;
    for (auto _ : state) {
        Application application(copy.Options(true));
        if (!application.Start()) return state.SkipWithError("the application did not start");
        while (application.Running()) {
            application.Frame();
            ++frames;
        }
        if (application.Matches().back().State != GameState::LevelCompleted)
            state.SkipWithError("the bot lost");
        application.Shutdown();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DefaultLevelPlayedByTheBot)->Unit(benchmark::kMillisecond);

constexpr int MeasuredFrames = 600;
// The largest crowds take long to build and to step: fewer frames measure them as well.
constexpr int MeasuredFramesOfTheLargest = 120;

// Frames of a match with `soldiers` on the field; reports the heap allocations per measured frame.
void MeasureMatchFrames(benchmark::State& state, int soldiers) {
    MatchField field(soldiers);
    if (!field.Error().empty()) return state.SkipWithError(field.Error().c_str());
    std::int64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) field.Frame();
    state.counters["allocations/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - allocationsBefore) / state.iterations());
    if (!field.Intact()) state.SkipWithError("soldiers left the field during the measure");
}

void MatchFrameWith1000Soldiers(benchmark::State& state) {
    MeasureMatchFrames(state, 1000);
}
BENCHMARK(MatchFrameWith1000Soldiers)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

// The same frame over a growing field: the time per soldier stays level when the cost is linear.
void MatchFrameSweep(benchmark::State& state) {
    auto soldiers = static_cast<int>(state.range(0));
    MeasureMatchFrames(state, soldiers);
    state.counters["per soldier"] = benchmark::Counter(
        soldiers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MatchFrameSweep)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(MatchFrameSweep)
    ->Arg(30000)
    ->Arg(100000)
    ->Iterations(MeasuredFramesOfTheLargest)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
