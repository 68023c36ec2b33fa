#include "platform/log/Log.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

// A line longer than this is cut: nothing a line echoes may make the log grow without bound.
constexpr std::size_t MaxLineLength = 2000;
// The same error line is shown at most once per this interval; the repeats between are counted.
constexpr auto RepeatInterval = std::chrono::seconds(1);
// Past this many remembered lines, those not seen for an interval are forgotten (their counts written).
constexpr std::size_t MaxRememberedLines = 256;

struct Repeat {
    Clock::time_point shown;
    int hidden = 0;
};

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    std::unique_ptr<std::ofstream> file;
    std::string filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t fileLimit = Log::DefaultFileLimit;
    bool fileFailed = false;
    std::map<std::string, Repeat, std::less<>> repeats;
    Log::RepeatClock repeatClock;
    // The uploader's thread logs too; a sink may log again from inside its call.
    std::recursive_mutex mutex;
};

LogState& State() {
    static LogState state;
    return state;
}

std::unique_ptr<std::ofstream> OpenFile(const std::string& path, std::uintmax_t& bytes) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::app | std::ios::binary);
    if (!*file) return nullptr;
    std::error_code ignored;
    bytes = std::filesystem::file_size(path, ignored);
    if (ignored) bytes = 0;
    return file;
}

// The full file becomes "<path>.1" (replacing the one before) and a fresh file takes its place.
void Rotate(LogState& state) {
    state.file.reset();
    std::error_code ignored;
    std::filesystem::rename(state.filePath, state.filePath + ".1", ignored);
    state.file = OpenFile(state.filePath, state.fileBytes);
}

void ToFile(LogState& state, std::string_view line) {
    if (!state.file) return;
    if (state.fileBytes > 0 && state.fileBytes + line.size() + 1 > state.fileLimit) Rotate(state);
    if (state.file) *state.file << line << '\n';
    if (state.file && state.file->flush()) {
        state.fileBytes += line.size() + 1;
        return;
    }
    // A full disk or a device that takes nothing: said once where it can still be read, then no file.
    state.file.reset();
    state.fileFailed = true;
    std::string problem = fmt::format("Cannot write the log file '{}'", state.filePath);
    std::fwrite(problem.data(), 1, problem.size(), stderr);
    std::fputc('\n', stderr);
}

void ToOutputs(LogLevel level, std::string_view line) {
    auto& state = State();
    if (state.console) {
        std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fputc('\n', stream);
        std::fflush(stream);
    }
    ToFile(state, line);
}

std::string WithRepeats(std::string_view line, int hidden) {
    return fmt::format("{} (repeated {} more times)", line, hidden);
}

void ForgetStaleRepeats(LogState& state, Clock::time_point now) {
    if (state.repeats.size() <= MaxRememberedLines) return;
    for (auto entry = state.repeats.begin(); entry != state.repeats.end();) {
        if (now - entry->second.shown < RepeatInterval) {
            ++entry;
            continue;
        }
        if (entry->second.hidden > 0)
            ToOutputs(LogLevel::Error, WithRepeats(entry->first, entry->second.hidden));
        entry = state.repeats.erase(entry);
    }
}

// Whether an error line goes to the console and the file now; a repeat within the interval is counted
// instead, and the count is written with the line when it is shown again.
bool ShowError(std::string& line) {
    auto& state = State();
    auto now = state.repeatClock ? state.repeatClock() : Clock::now();
    auto [entry, added] = state.repeats.try_emplace(line, Repeat{now, 0});
    if (added) {
        ForgetStaleRepeats(state, now);
        return true;
    }
    Repeat& repeat = entry->second;
    if (now - repeat.shown < RepeatInterval) {
        ++repeat.hidden;
        return false;
    }
    if (repeat.hidden > 0) line = WithRepeats(line, repeat.hidden);
    repeat = {now, 0};
    return true;
}

void Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(State().mutex);
    std::string line(text.substr(0, MaxLineLength));
    if (text.size() > MaxLineLength) line += "...";
    if (level == LogLevel::Info || ShowError(line)) ToOutputs(level, line);
    // Copied so that a sink may remove itself while it runs. Sinks see every line.
    auto sinks = State().sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

#ifdef NDEBUG
bool developmentBuild = false;
#else
bool developmentBuild = true;
#endif

}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetRepeatClock(RepeatClock clock) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.repeatClock = std::move(clock);
}

void Log::FlushRepeats() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto repeats = std::move(state.repeats);
    state.repeats.clear();
    for (auto& [line, repeat] : repeats) {
        if (repeat.hidden > 0) ToOutputs(LogLevel::Error, WithRepeats(line, repeat.hidden));
    }
}

bool Log::SetFile(const std::string& path, std::uintmax_t limit) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    FlushRepeats();
    state.file.reset();
    state.filePath = path;
    state.fileLimit = limit;
    state.fileFailed = false;
    if (path.empty()) return true;
    state.file = OpenFile(path, state.fileBytes);
    return state.file != nullptr;
}

bool Log::FileFailed() {
    std::lock_guard lock(State().mutex);
    return State().fileFailed;
}

bool Build::IsDevelopment() {
    return developmentBuild;
}
void Build::SetDevelopment(bool development) {
    developmentBuild = development;
}

}  // namespace Platform
