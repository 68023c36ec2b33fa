#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/BalanceRow.h"

// The balance tool's games: every level of the plan, for every player and seed, each in a headless run
// of this executable with a fresh data folder of its own (the level stored as a returning player's),
// `jobs` at a time, with a progress bar on standard error.
class BalanceRuns {
public:
    struct Plan {
        std::filesystem::path binary;
        std::string assets;
        std::vector<int> levels;
        std::vector<std::string> players;  // PlayerProfile's names, or "idle" for a player who never taps
        int firstSeed = 1;                 // seeds firstSeed to firstSeed + seeds - 1
        int seeds = 1;
        int jobs = 1;
        std::map<int, double> seconds;  // each level's bound of game time; absent: far beyond any level
    };

    // One row per level and player, in plan order; empty with `error` set when a run could not be
    // started or ended without its report.
    static std::optional<std::vector<BalanceRow>> Play(const Plan& plan, std::string& error);
};
