/*
 * Counts level events by parsing their names, and reports the counts as JSON or as a text table.
 * FromOutbox passes each stored name to Count, which adds to one entry per level in an ordered
 * map. Levels copies the entries out, and both reports are built from that copy, so they list the
 * same levels in the same order.
 */
#include "game/analytics/LevelFunnel.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/analytics_sdk/AnalyticsOutbox.h"

namespace {

// The level of "<prefix><level>" written as the game writes it (decimal, no leading zeros or "+").
std::optional<int> LevelAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    auto digits = name.substr(prefix.size());
    int level = 0;
    auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The whole rest must be used up and must print back unchanged, because from_chars stops
    // quietly at a stray character and accepts leading zeros: "12" and "-1" pass, "12a", "012" and
    // "-0" do not. An empty rest or a number too large for int is reported as a problem.
    if (problem != std::errc() || end != digits.data() + digits.size() || std::to_string(level) != digits) {
        return std::nullopt;
    }
    return level;
}

}  // namespace

std::optional<double> LevelFunnel::Level::CompletionRate() const {
    if (started == 0) return std::nullopt;
    // Can exceed 1 when completions outnumber the recorded starts: 3 completed of 2 started gives
    // 1.5.
    return static_cast<double>(completed) / started;
}

std::optional<LevelFunnel> LevelFunnel::FromOutbox(const std::filesystem::path& dataFolder,
                                                   std::string& error) {
    auto outbox = Platform::AnalyticsOutbox::OpenForReading(dataFolder, error);
    if (!outbox) return std::nullopt;
    LevelFunnel funnel;
    // A count cut short by a damaged page would be a funnel that lies: none rather than part of one.
    if (!outbox->ForEachName([&funnel](std::string_view name) { funnel.Count(name); }, error))
        return std::nullopt;
    return funnel;
}

void LevelFunnel::Count(std::string_view eventName) {
    static constexpr struct {
        std::string_view prefix;
        int Level::*counter;
    } kinds[] = {{"level_started_", &Level::started},
                 {"level_completed_", &Level::completed},
                 {"level_failed_", &Level::failed}};
    for (auto& kind : kinds) {
        if (auto level = LevelAfter(eventName, kind.prefix)) {
            // The first event of a level creates its entry with zero counts, so a level known only
            // from a failure is listed with 0 starts.
            auto& entry = _levels[*level];
            entry.level = *level;
            ++(entry.*kind.counter);
            return;
        }
    }
}

std::vector<LevelFunnel::Level> LevelFunnel::Levels() const {
    std::vector<Level> levels;
    levels.reserve(_levels.size());
    for (auto& [number, level] : _levels) levels.push_back(level);
    return levels;
}

nlohmann::ordered_json LevelFunnel::ToJson() const {
    auto list = nlohmann::ordered_json::array();
    for (auto& level : Levels()) {
        auto rate = level.CompletionRate();
        // A level without starts gets a JSON null as its rate, which keeps it apart from a true
        // rate of 0.
        list.push_back({{"level", level.level},
                        {"started", level.started},
                        {"completed", level.completed},
                        {"failed", level.failed},
                        {"completionRate", rate ? nlohmann::ordered_json(*rate) : nlohmann::ordered_json()}});
    }
    return list;
}

std::string LevelFunnel::ToText() const {
    std::string text = fmt::format("{:>6} {:>8} {:>10} {:>7} {:>11}\n", "level", "started", "completed",
                                   "failed", "completion");
    for (auto& level : Levels()) {
        auto rate = level.CompletionRate();
        // The column widths repeat those of the header line and must change with them.
        text += fmt::format("{:>6} {:>8} {:>10} {:>7} {:>11}\n", level.level, level.started, level.completed,
                            level.failed, rate ? fmt::format("{:.1f}%", *rate * 100) : "-");
    }
    return text;
}
