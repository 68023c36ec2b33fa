#include "platform/log/Log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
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
    int file = -1;  // the open log file, or -1
    std::string filePath;
    bool followLinks = true;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t fileLimit = Log::DefaultFileLimit;
    bool fileFailed = false;
    std::map<std::string, Repeat, std::less<>> repeats;
    Log::RepeatClock clock;  // empty: the steady clock
    // The uploader's thread logs too; a sink may log again from inside its call.
    std::recursive_mutex mutex;
};

LogState& State() {
    static LogState state;
    return state;
}

// Appends to `path`; without `followLinks` a link in its place is refused (it could point anywhere).
int OpenFile(const std::string& path, bool followLinks, std::uintmax_t& bytes) {
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    int file = ::open(path.c_str(), flags, 0644);
    struct stat status {};
    bytes = file >= 0 && ::fstat(file, &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    return file;
}

void CloseFile(LogState& state) {
    if (state.file >= 0) ::close(state.file);
    state.file = -1;
}

bool WriteAll(int file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        auto written = ::write(file, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The full file becomes "<path>.1" (replacing the one before) and a fresh file takes its place.
void Rotate(LogState& state) {
    CloseFile(state);
    std::error_code ignored;
    std::filesystem::rename(state.filePath, state.filePath + ".1", ignored);
    state.file = OpenFile(state.filePath, state.followLinks, state.fileBytes);
}

void ToFile(LogState& state, std::string_view line) {
    if (state.file < 0) return;
    if (state.fileBytes > 0 && state.fileBytes + line.size() + 1 > state.fileLimit) Rotate(state);
    std::string text = std::string(line) + '\n';
    if (state.file >= 0 && WriteAll(state.file, text)) {
        state.fileBytes += text.size();
        return;
    }
    // A full disk or a device that takes nothing: said once where it can still be read, then no file.
    CloseFile(state);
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
    auto now = state.clock ? state.clock() : Clock::now();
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

void Log::FlushRepeats() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto repeats = std::move(state.repeats);
    state.repeats.clear();
    for (auto& [line, repeat] : repeats) {
        if (repeat.hidden > 0) ToOutputs(LogLevel::Error, WithRepeats(line, repeat.hidden));
    }
}

bool Log::SetFile(const std::string& path, std::uintmax_t limit, bool followLinks) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    FlushRepeats();
    CloseFile(state);
    state.filePath = path;
    state.fileLimit = limit;
    state.followLinks = followLinks;
    state.fileFailed = false;
    if (path.empty()) return true;
    state.file = OpenFile(path, followLinks, state.fileBytes);
    return state.file >= 0;
}

void Log::SetRepeatClock(RepeatClock clock) {
    std::lock_guard lock(State().mutex);
    State().clock = std::move(clock);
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
