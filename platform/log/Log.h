#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Error };

// The engine's two-level log. Lines are plain text with no prefix. Info goes to standard output, Error
// to standard error, and both to the log file; every installed sink (a test's capture) gets each line.
// An error line repeated within a second is not written again to the console or the file: the repeats
// are counted, and the count is written with the line once it shows again, or at FlushRepeats.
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
    static constexpr std::uintmax_t DefaultFileLimit = 1 << 20;
    // Also appends every line to this file (empty path: stop). A file that would grow past `limit` bytes
    // is renamed to "<path>.1" (replacing the one before) and started afresh. Without `followLinks` (the
    // data folder's log) a link in the file's place is refused: false, and nothing is written through it.
    static bool SetFile(const std::string& path, std::uintmax_t limit = DefaultFileLimit,
                        bool followLinks = true);
    // Whether a write to the log file failed (a full disk): said once on standard error, then the file
    // is dropped.
    static bool FileFailed();
    // Writes the count of every error line held back as a repeat and not shown since.
    static void FlushRepeats();
    // What tells the repeats' second apart (empty: the steady clock); tests step it by hand.
    using RepeatClock = std::function<std::chrono::steady_clock::time_point()>;
    static void SetRepeatClock(RepeatClock clock);
};

// Development builds show debug aids (a debug level, extra lines); release builds do not.
class Build {
public:
    static bool IsDevelopment();
    static void SetDevelopment(bool development);
};

}  // namespace Platform
