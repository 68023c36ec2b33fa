/*
 * Gives the command-line subcommands one shared way to parse options, refuse bad input and write a
 * file.
 */
#include "app/ToolCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"

int ToolCommand::Refuse(std::string_view command, const std::string& message) {
    std::string line = message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::cerr << "gatehold " << command << ": " << line << "\n";
    return CommandLine::BadInputExitCode;
}

std::optional<int> ToolCommand::Parse(CLI::App& app, std::string_view command, int argc, char** argv) {
    try {
        // Shifted by one, the subcommand's name takes the program-name place, which CLI11 skips.
        app.parse(argc - 1, argv + 1);
    } catch (const CLI::ParseError& error) {
        // A help request is thrown too, carrying the success code.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error);
        return Refuse(command, std::string(error.what()) + " (see --help)");
    }
    return std::nullopt;
}

bool ToolCommand::WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a late write failure still shows in the state returned below.
    file.close();
    return static_cast<bool>(file);
}
