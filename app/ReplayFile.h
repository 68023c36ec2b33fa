#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

// A recorded run, enough to play it again step for step: the seed, the version of the data it was played
// on, the fixed step, the stored progress it started from, every input with the step it came before,
// and how many steps and finished matches the run had when it was written. A JSON file.
struct ReplayFile {
    struct Input {
        std::int64_t step = 0;
        Platform::InputEvent event;
        bool operator==(const Input&) const = default;
    };

    std::uint32_t seed = 1;
    std::string dataVersion;
    double fixedDt = 1.0 / 60.0;
    std::map<std::string, int> store;  // the progress keys that were set at the start
    std::vector<Input> inputs;
    std::int64_t steps = 0;
    int matches = 0;

    // The replay in `path`; empty with `error` set to one line about a file that cannot be read or is not
    // a replay.
    static std::optional<ReplayFile> Load(const std::filesystem::path& path, std::string& error);
    // The file's text, as Save writes it.
    std::string Text() const;
    // Writes the file whole (through a temporary beside it: a reader never sees half of it).
    bool Save(const std::filesystem::path& path) const;

    bool operator==(const ReplayFile&) const = default;
};
