#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Error };

// The engine's two-level log. Lines are plain text with no prefix. Info goes to standard output, Error
// to standard error; both also reach every installed sink (the log file, a test's capture).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);

    // Adds a sink and returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Standard output and error are on by default; tests and benchmarks may silence them.
    static void SetConsole(bool enabled);
    // Also appends every line to this file (empty path: stop).
    static bool SetFile(const std::string& path);
};

// Development builds show debug aids (a debug level, extra lines); release builds do not.
class Build {
public:
    static bool IsDevelopment();
    static void SetDevelopment(bool development);
};

}  // namespace Platform
