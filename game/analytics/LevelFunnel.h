#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How far players got with each level: how often it was started, completed and failed, counted from the
// names of the level events ("level_started_3", ...). Other event names are ignored.
class LevelFunnel {
public:
    struct Level {
        int level = 0;
        int started = 0;
        int completed = 0;
        int failed = 0;
        // Completed per start; empty for a level that was never started.
        std::optional<double> CompletionRate() const;
    };

    // Every event name in the analytics outbox of a data folder; empty, with `error` set, when there is no
    // outbox there or it cannot be read to the end.
    static std::optional<LevelFunnel> FromOutbox(const std::filesystem::path& dataFolder, std::string& error);

    void Count(std::string_view eventName);
    // In ascending level order.
    std::vector<Level> Levels() const;

    // [{"level": L, "started": S, "completed": C, "failed": F, "completionRate": R or null}, ...]
    nlohmann::ordered_json ToJson() const;
    // A table with a header line and one line per level.
    std::string ToText() const;

private:
    std::map<int, Level> _levels;
};
