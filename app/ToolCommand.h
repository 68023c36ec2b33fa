#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

// What the gatehold subcommands (analytics, balance, check) share: their options parse, their one-line
// refusal and their file output.
class ToolCommand {
public:
    // Prints "gatehold COMMAND: MESSAGE" as one line on standard error and returns the bad-input exit code.
    static int Refuse(std::string_view command, const std::string& message);
    // Parses the subcommand's options (argv[1] is the subcommand). An exit code when the run ends here:
    // 0 after --help, the bad-input code after one refusal line.
    static std::optional<int> Parse(CLI::App& app, std::string_view command, int argc, char** argv);
    // Writes `text` to `path`, replacing it; whether all of it was written.
    static bool WriteFile(const std::string& path, const std::string& text);
};
