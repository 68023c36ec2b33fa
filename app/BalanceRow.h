#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// What one player did on one level over the balance tool's seeds: the runs, the wins and the medians of
// every run (a tie of two middle values is their mean), and the median allies left over the wins.
struct BalanceRow {
    // One run's result, as its report has it.
    struct Run {
        bool won = false;
        double seconds = 0;
        int points = 0;
        int coins = 0;
        int allies = 0;
        bool cutShort = false;  // the run reached its bound of game time in the middle of the level
    };

    int level = 0;
    std::string player;
    int runs = 0;
    int wins = 0;
    int cutShort = 0;
    double medianSeconds = 0;
    double medianPoints = 0;
    double medianCoins = 0;
    std::optional<double> medianSpare;  // empty without a win

    static BalanceRow Of(int level, std::string player, const std::vector<Run>& runs);

    double WinRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0; }
    // The keys in the order above; whole medians as whole numbers.
    nlohmann::ordered_json ToJson() const;
};
