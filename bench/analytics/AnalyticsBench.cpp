#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/analytics/LevelFunnel.h"
#include "kit/analytics/AnalyticsKit.h"
#include "kit/services/FirebaseKit.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace Platform;
using ZeltoGameKit::Analytics::AnalyticsKit;

namespace {

constexpr int EventsPerFrame = 10000;
constexpr int ReportEvents = 100000;

// A fresh data folder for one benchmark, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gatehold-bench-XXXXXX").string();
        _path = mkdtemp(pattern.data());
        AnalyticsSdk::SetDataFolder(_path);
    }
    ~DataFolder() {
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDataFolder({});
        std::filesystem::remove_all(_path);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A world whose analytics back end is ready.
void StartBackEnd(World& world) {
    auto& kit = world.CreateObject("Firebase").Add<ZeltoGameKit::Firebase::FirebaseKit>();
    while (!kit.app) world.Step(1.0f / 60);
}

// 10,000 events handed over on the main thread, then the end of the frame that writes them in one batch.
// "per_event" is the main-thread time of one event, its share of the write included.
void LogEvents(benchmark::State& state, bool withParameters) {
    Log::SetConsole(false);
    DataFolder folder;
    World world;
    StartBackEnd(world);
    auto parameters = std::make_shared<AnalyticsParameterList>(
        AnalyticsParameterList{std::make_shared<AnalyticsParameter::String>("mode", "double_gate"),
                               std::make_shared<AnalyticsParameter::Long>("points", 1200),
                               std::make_shared<AnalyticsParameter::Double>("seconds", 42.5)});
    std::vector<std::string> names;
    for (int i = 0; i < EventsPerFrame; ++i) names.push_back(fmt::format("level_started_{}", i % 20));
    for (auto _ : state) {
        for (auto& name : names) {
            withParameters ? AnalyticsKit::LogEvent(name, parameters) : AnalyticsKit::LogEvent(name);
        }
        world.Step(1.0f / 60);
    }
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * EventsPerFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(LogEvents, by_name, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LogEvents, with_three_parameters, true)->Unit(benchmark::kMillisecond);

// The funnel of an outbox of 100,000 level events (20 levels), read and printed as a table.
void FunnelReport(benchmark::State& state) {
    Log::SetConsole(false);
    DataFolder folder;
    {
        World world;
        StartBackEnd(world);
        const char* kinds[] = {"level_started_", "level_started_", "level_completed_", "level_failed_"};
        for (int i = 0; i < ReportEvents; ++i)
            AnalyticsKit::LogEvent(fmt::format("{}{}", kinds[i % 4], i / 4 % 20));
        world.Step(1.0f / 60);
    }
    for (auto _ : state) {
        std::string error;
        auto funnel = LevelFunnel::FromOutbox(folder.Path(), error);
        if (!funnel) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(funnel->ToText());
    }
}
BENCHMARK(FunnelReport)->Unit(benchmark::kMillisecond);

}  // namespace
