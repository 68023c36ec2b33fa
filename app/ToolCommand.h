#pragma once

#include <string>
#include <string_view>

// What the gatehold subcommands (analytics, balance) share: their one-line refusal and their file output.
class ToolCommand {
public:
    // Prints "gatehold COMMAND: MESSAGE" as one line on standard error and returns the bad-input exit code.
    static int Refuse(std::string_view command, const std::string& message);
    // Writes `text` to `path`, replacing it; whether all of it was written.
    static bool WriteFile(const std::string& path, const std::string& text);
};
