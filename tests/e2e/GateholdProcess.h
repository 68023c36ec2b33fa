#pragma once

#include <string>
#include <vector>

namespace Testing {

// One run of the built gatehold executable, as a player's command line starts it: its exit code, what it
// printed (standard output and error together) and its result lines ("level L: ...").
struct GateholdProcess {
    int exitCode = -1;
    std::string out;
    std::vector<std::string> results;

    static GateholdProcess Run(const std::string& arguments);
};

}  // namespace Testing
