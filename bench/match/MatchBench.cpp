// The match as gatehold plays it, on a copy of the real assets: a whole default level (a level asset with
// every field at its default) played by the bot from the load of scene 0 to the result, and one frame of
// a match with 1,000 living soldiers on the field, then with 100 to 10,000 (the cost per soldier, and
// the heap allocations per frame counted by the program's operator new).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>

#include "app/Application.h"
#include "bench/match/AllocationCounter.h"
#include "game/match/GameManager.h"
#include "game/match/Services.h"
#include "game/soldiers/SoldierMovement.h"
#include "platform/core/Scenes.h"
#include "platform/data/AssetLibrary.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {

// A copy of the assets whose first level is `level` (JSON of a level asset), in a folder of its own.
class AssetsWithLevel {
public:
    explicit AssetsWithLevel(const std::string& level) {
        std::random_device seed;
        _root = fs::temp_directory_path() / ("gatehold-match-bench-" + std::to_string(seed()));
        fs::create_directories(_root);
        fs::copy(fs::path(GATEHOLD_SOURCE_DIR) / "assets", Assets(), fs::copy_options::recursive);
        std::ofstream(Assets() / "levels" / "level_00.json", std::ios::trunc) << level;
    }
    ~AssetsWithLevel() { fs::remove_all(_root); }

    fs::path Assets() const { return _root / "assets"; }
    CommandLine Options(bool autoplay) const {
        CommandLine options;
        options.Headless = true;
        options.Autoplay = autoplay;
        options.Assets = Assets().string();
        options.DataDir = (_root / "data").string();
        return options;
    }

private:
    fs::path _root;
};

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

constexpr int Columns = 25;
constexpr float Spacing = 2.4f;
// Far enough up the field that no soldier reaches the gate, nor the spawn points (55 m up, where the
// level's one enemy crawls), in the measured frames: nothing touches during the measure.
constexpr float FirstRow = 300;
constexpr int MeasuredFrames = 600;

// Half allies, half enemies, in a grid facing the gate, running at a level's speed.
void FillTheField(Platform::AssetLibrary& library, int soldiers) {
    std::string error;
    auto ally = library.LoadTemplate("templates/ally.json", error);
    auto enemy = library.LoadTemplate("templates/enemy.json", error);
    glm::quat facingTheGate = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    for (int i = 0; i < soldiers; ++i) {
        glm::vec3 place{(static_cast<float>(i % Columns) - (Columns - 1) / 2.0f) * Spacing, 0,
                        FirstRow + static_cast<float>(i / Columns) * Spacing};
        auto soldier = Platform::Scenes::Clone(i % 2 ? enemy : ally, place, facingTheGate);
        soldier->Get<SoldierMovement>()->SetSpeed(20);
    }
}

// Frames of a match with `soldiers` on the field; reports the heap allocations per measured frame.
void MeasureMatchFrames(benchmark::State& state, int soldiers) {
    Platform::Log::SetConsole(false);
    // A level needs a soldier to run at the gate: its one enemy crawls, so it is still far from the gate
    // when the measure ends, and no other soldier ever spawns.
    AssetsWithLevel copy(R"({"AlliesCount": 0, "EnemiesCount": 1, "SoldierSpeed": 0.1, "InitialAllies": 5})");
    Application application(copy.Options(false));
    if (!application.Start()) return state.SkipWithError("the application did not start");
    for (int i = 0; i < 600 && Services::Instance()->GameManager()->GameState() != GameState::Game; ++i) {
        application.Frame();
    }
    Platform::AssetLibrary library(copy.Assets());
    FillTheField(library, soldiers);
    application.Frame();  // their starts
    application.Frame();  // storage that grows once
    std::int64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) application.Frame();
    state.counters["allocations/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - allocationsBefore) / state.iterations());
    if (Services::Instance()->GameManager()->Allies().size() != static_cast<std::size_t>(soldiers / 2 + 5)) {
        state.SkipWithError("soldiers left the field during the measure");
    }
    application.Shutdown();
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

}  // namespace
