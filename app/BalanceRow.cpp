/*
 * Boils one player's runs on one level down to counts and medians, and writes them as JSON. The
 * medians are taken in two steps: one field is picked out of the runs, then its values are sorted
 * for the middle one.
 */
#include "app/BalanceRow.h"

#include <algorithm>
#include <cmath>

namespace {

// Sorts its own copy, so the caller's order is kept. 1, 2, 10 gives 2; 1, 2, 3, 10 gives (2 + 3) /
// 2 = 2.5.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

template <class Field>
std::optional<double> MedianOf(const std::vector<BalanceRow::Run>& runs, Field field, bool winsOnly = false) {
    std::vector<double> values;
    for (const auto& run : runs) {
        if (!winsOnly || run.won) values.push_back(static_cast<double>(run.*field));
    }
    return Median(std::move(values));
}

double Hundredths(double value) {
    return std::round(value * 100) / 100;
}

// As a double, 12 would be printed as 12.0; the integer gives 12, while 12.5 stays as it is.
nlohmann::ordered_json Number(double value) {
    if (value == std::floor(value)) return static_cast<long long>(value);
    return value;
}

}  // namespace

BalanceRow BalanceRow::Of(int level, std::string player, const std::vector<Run>& runs) {
    BalanceRow row;
    row.level = level;
    row.player = std::move(player);
    row.runs = static_cast<int>(runs.size());
    row.wins =
        static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const Run& run) { return run.won; }));
    row.cutShort = static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const Run& run) { return run.cutShort; }));
    row.medianSeconds = Hundredths(MedianOf(runs, &Run::seconds).value_or(0));
    row.medianPoints = MedianOf(runs, &Run::points).value_or(0);
    row.medianCoins = MedianOf(runs, &Run::coins).value_or(0);
    // Lost runs do not count here, and without a win the value stays empty, unlike the medians
    // above, which fall back to 0.
    row.medianSpare = MedianOf(runs, &Run::allies, true);
    return row;
}

nlohmann::ordered_json BalanceRow::ToJson() const {
    return {{"level", level},
            {"player", player},
            {"runs", runs},
            {"wins", wins},
            {"medianSeconds", Number(medianSeconds)},
            {"medianPoints", Number(medianPoints)},
            {"medianCoins", Number(medianCoins)}};
}
