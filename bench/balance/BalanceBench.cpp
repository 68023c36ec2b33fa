#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int Seeds = 20;
constexpr int Levels = 20;
constexpr int Players = 6;

// `gatehold balance` over 20 seeds of levels 0 to 19 for every player (2,400 headless runs), on every
// core, as the table of docs/PERFORMANCE.md is made. The goal is under a minute of wall time.
void BM_BalanceOfTheCampaign(benchmark::State& state) {
    std::string command = std::string("cd '") + GATEHOLD_SOURCE_DIR + "' && '" + GATEHOLD_BINARY +
                          "' balance --seeds " + std::to_string(Seeds) + " --levels 0-" +
                          std::to_string(Levels - 1) + " --json >/dev/null 2>&1";
    for (auto _ : state) {
        int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("gatehold balance failed");
    }
    state.counters["runs"] = Seeds * Levels * Players;
    state.counters["runs_per_second"] =
        benchmark::Counter(Seeds * Levels * Players, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BalanceOfTheCampaign)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
