/*
 * Turns finished or unfinished match records into text: one line for a single match, or one JSON
 * array for a whole list, in list order. Both forms round the seconds through the same helper.
 */
#include "app/MatchReport.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/EnumNames.h"

namespace {
// Hundredths, as the lines print them, so that both say the same.
double Rounded(double seconds) {
    // 83.456 s becomes 8345.6, then 8346, then 83.46.
    return std::round(seconds * 100) / 100;
}
}  // namespace

std::string MatchReport::Line(const MatchRecord& match) {
    return fmt::format("level {}: {} points {} coins {} seconds {:.2f}", match.Level,
                       Platform::NameOf(match.State), match.Points, match.Coins, Rounded(match.Seconds));
}

std::string MatchReport::Json(const std::vector<MatchRecord>& matches) {
    auto report = nlohmann::json::array();
    for (const auto& match : matches) {
        report.push_back({{"level", match.Level},
                          {"result", Platform::NameOf(match.State)},
                          {"points", match.Points},
                          {"coins", match.Coins},
                          {"seconds", Rounded(match.Seconds)},
                          {"allies", match.Allies}});
    }
    // An empty list gives the text "[]" and a line break, still valid JSON.
    return report.dump(2) + "\n";
}
