/*
 * Runs the built executable through the shell, gathers all it prints, then picks out the result
 * lines.
 */
#include "tests/e2e/GateholdProcess.h"

#include <fmt/format.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace Testing {

GateholdProcess GateholdProcess::Run(const std::string& arguments) {
    // Only the path is quoted, so the shell still splits the arguments.
    std::string command = fmt::format("'{}' {} 2>&1", GATEHOLD_BINARY, arguments);
    GateholdProcess run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, read);
    int status = pclose(pipe);
    // Without a normal exit there is no exit status to read, hence -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("level ")) run.results.push_back(line);
    }
    return run;
}

}  // namespace Testing
