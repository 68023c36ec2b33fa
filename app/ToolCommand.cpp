/*
 * Output helpers that report failure through their return value and leave ending the program to
 * the caller.
 */
#include "app/ToolCommand.h"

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

bool ToolCommand::WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so the check below also catches a write that fails late.
    file.close();
    return static_cast<bool>(file);
}
