#include "app/BalanceRuns.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "app/CommandLine.h"
#include "game/match/CacheManager.h"
#include "platform/prefs/PreferenceStore.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Game seconds after which a run is cut short unless the plan says otherwise: far beyond the longest
// level, so only a run that is stuck ever reaches it.
constexpr double RunSecondsLimit = 600;
constexpr const char* IdlePlayer = "idle";

struct Task {
    int level;
    std::size_t player;
    int seed;
};

// The runs' data folders are thrown away: a folder in memory, where there is one, spares every run the
// disk's flushes of its store and logs (they take longer than the run itself when many run at once).
fs::path ScratchFolder() {
    std::error_code none;
    return fs::is_directory("/dev/shm", none) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

fs::path MakeRoot(std::string& error) {
    std::string pattern = (ScratchFolder() / "gatehold-balance-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a folder in " + ScratchFolder().string();
        return {};
    }
    return pattern;
}

// The data folder of a player about to play `level`: a store that holds just that level.
bool PrepareFolder(const fs::path& folder, int level) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed || !Platform::PreferenceStore::Open(folder)) return false;
    Platform::PreferenceStore::SetInt(CacheManager::LevelKey, level);
    Platform::PreferenceStore::Close();
    return true;
}

double SecondsOf(const BalanceRuns::Plan& plan, int level) {
    auto bound = plan.seconds.find(level);
    return bound == plan.seconds.end() ? RunSecondsLimit : bound->second;
}

std::vector<std::string> Arguments(const BalanceRuns::Plan& plan, const Task& task, const fs::path& folder) {
    std::vector<std::string> arguments{plan.binary.string(),
                                       "--headless",
                                       "--levels",
                                       "1",
                                       "--seed",
                                       std::to_string(task.seed),
                                       "--seconds",
                                       fmt::format("{:.2f}", SecondsOf(plan, task.level)),
                                       "--assets",
                                       plan.assets,
                                       "--data-dir",
                                       folder.string(),
                                       "--report",
                                       (folder / "report.json").string()};
    const std::string& player = plan.players[task.player];
    if (player != IdlePlayer) arguments.insert(arguments.end(), {"--autoplay", "--player", player});
    return arguments;
}

// Standard output and error go nowhere: the run's log is in its data folder.
pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

std::optional<BalanceRow::Run> ReadReport(const fs::path& folder) {
    std::ifstream file(folder / "report.json");
    auto report = nlohmann::json::parse(file, nullptr, false);
    if (!report.is_array() || report.empty() || !report.back().is_object()) return std::nullopt;
    const auto& match = report.back();
    return BalanceRow::Run{.won = match.value("result", "") == "LevelCompleted",
                           .seconds = match.value("seconds", 0.0),
                           .points = match.value("points", 0),
                           .coins = match.value("coins", 0),
                           .allies = match.value("allies", 0)};
}

// Redrawn at each whole percent only, so that a log of standard error stays short.
void ShowProgress(std::size_t done, std::size_t total) {
    constexpr std::size_t Width = 40;
    if (done > 0 && done < total && done * 100 / total == (done - 1) * 100 / total) return;
    std::size_t filled = total ? done * Width / total : Width;
    std::fprintf(stderr, "\r[%s%s] %zu/%zu runs", std::string(filled, '#').c_str(),
                 std::string(Width - filled, '.').c_str(), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

// What a failed run said last: its log's last line.
std::string LastLogLine(const fs::path& folder) {
    std::ifstream log(folder / "gatehold.log");
    std::string last = "no log";
    for (std::string line; std::getline(log, line);) {
        if (!line.empty()) last = line;
    }
    return last;
}

std::string Describe(const BalanceRuns::Plan& plan, const Task& task) {
    return fmt::format("level {} for {} with seed {}", task.level, plan.players[task.player], task.seed);
}

std::vector<Task> Tasks(const BalanceRuns::Plan& plan) {
    std::vector<Task> tasks;
    for (int level : plan.levels) {
        for (std::size_t player = 0; player < plan.players.size(); ++player) {
            for (int seed = plan.firstSeed; seed < plan.firstSeed + plan.seeds; ++seed)
                tasks.push_back({level, player, seed});
        }
    }
    return tasks;
}

// A child's result from its report, or what it said last; then its folder goes. A run cut short by its
// bound still has its report.
std::optional<std::string> Collect(const fs::path& folder, int status, const std::string& description,
                                   BalanceRow::Run& result) {
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    bool cutShort = code == CommandLine::NoResultExitCode;
    auto report = code == 0 || cutShort ? ReadReport(folder) : std::nullopt;
    std::optional<std::string> failure;
    if (report) {
        result = *report;
        result.cutShort = cutShort;
    } else {
        failure = "the run of " + description + " ended without a report: " + LastLogLine(folder);
    }
    fs::remove_all(folder);
    return failure;
}

// The seeds of one level and player are consecutive tasks.
std::vector<BalanceRow> Rows(const BalanceRuns::Plan& plan, const std::vector<Task>& tasks,
                             const std::vector<BalanceRow::Run>& results) {
    std::vector<BalanceRow> rows;
    for (std::size_t first = 0; first < tasks.size(); first += static_cast<std::size_t>(plan.seeds)) {
        auto from = results.begin() + static_cast<std::ptrdiff_t>(first);
        rows.push_back(BalanceRow::Of(tasks[first].level, plan.players[tasks[first].player],
                                      std::vector<BalanceRow::Run>(from, from + plan.seeds)));
    }
    return rows;
}

}  // namespace

std::optional<std::vector<BalanceRow>> BalanceRuns::Play(const Plan& plan, std::string& error) {
    auto tasks = Tasks(plan);
    fs::path root = MakeRoot(error);
    if (root.empty()) return std::nullopt;
    std::vector<BalanceRow::Run> results(tasks.size());
    std::map<pid_t, std::size_t> running;         // the task of each child
    std::map<std::size_t, std::string> failures;  // by task, so that the error names the first in plan order
    std::size_t next = 0;
    ShowProgress(0, tasks.size());
    for (std::size_t done = 0; done < tasks.size();) {
        for (; failures.empty() && error.empty() && next < tasks.size() &&
               static_cast<int>(running.size()) < plan.jobs;
             ++next) {
            fs::path folder = root / std::to_string(next);
            pid_t pid =
                PrepareFolder(folder, tasks[next].level) ? Spawn(Arguments(plan, tasks[next], folder)) : -1;
            if (pid < 0)
                error = "cannot start the run of " + Describe(plan, tasks[next]);
            else
                running[pid] = next;
        }
        if (running.empty()) break;
        int status = 0;
        auto finished = running.find(waitpid(-1, &status, 0));
        if (finished == running.end()) continue;
        std::size_t index = finished->second;
        running.erase(finished);
        auto failure =
            Collect(root / std::to_string(index), status, Describe(plan, tasks[index]), results[index]);
        if (failure) failures.emplace(index, *failure);
        ShowProgress(++done, tasks.size());
    }
    fs::remove_all(root);
    if (error.empty() && !failures.empty()) error = failures.begin()->second;
    if (!error.empty()) {
        std::fputc('\n', stderr);  // the error line goes below the unfinished bar
        return std::nullopt;
    }
    return Rows(plan, tasks, results);
}
