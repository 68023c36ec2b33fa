#include "platform/log/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

namespace Platform {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    std::unique_ptr<std::ofstream> file;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view line) {
    auto& state = State();
    if (state.console) {
        std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fputc('\n', stream);
        std::fflush(stream);
    }
    if (state.file) {
        *state.file << line << '\n';
        state.file->flush();
    }
    // Copied so that a sink may remove itself while it runs.
    auto sinks = state.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

#ifdef NDEBUG
bool developmentBuild = false;
#else
bool developmentBuild = true;
#endif

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

int Log::AddSink(Sink sink) {
    auto& state = State();
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetConsole(bool enabled) { State().console = enabled; }

bool Log::SetFile(const std::string& path) {
    auto& state = State();
    state.file.reset();
    if (path.empty()) return true;
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return false;
    state.file = std::move(file);
    return true;
}

bool Build::IsDevelopment() { return developmentBuild; }
void Build::SetDevelopment(bool development) { developmentBuild = development; }

}  // namespace Platform
