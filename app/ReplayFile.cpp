/*
 * Converts a recorded run to JSON text and back. Text and Save write what Load reads, so the field
 * names, the kind names and the order of an input's arguments must change on both sides together.
 * Load reports a failure through its error line and an empty result, whatever part of the file was
 * at fault.
 */
#include "app/ReplayFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

using Platform::InputEvent;
using Kind = Platform::InputEvent::Kind;

namespace {
// Load compares this whole text, so changing it makes every file written before unreadable.
constexpr const char* Format = "gatehold-replay 1";

// Used in both directions: writing looks a kind up by key, reading searches for its name. A kind
// without an entry here makes `at` throw when such an input is written.
const std::map<Kind, std::string> KindNames = {
    {Kind::Press, "press"}, {Kind::Release, "release"},    {Kind::Move, "move"},
    {Kind::Size, "size"},   {Kind::SafeArea, "safe-area"}, {Kind::Operation, "operation"},
};

// [step, kind, arguments...]: a point or a size as two numbers, an area as four, an operation's name.
nlohmann::json InputJson(const ReplayFile::Input& input) {
    const auto& event = input.event;
    nlohmann::json line = {input.step, KindNames.at(event.kind)};
    switch (event.kind) {
        case Kind::SafeArea:
            for (float value : {event.area.x, event.area.y, event.area.width, event.area.height})
                line.push_back(value);
            break;
        case Kind::Operation:
            line.push_back(event.name);
            break;
        // Press, release, move and size all carry their numbers in `point`: a press at (100, 200)
        // before step 12 becomes [12,"press",100.0,200.0].
        default:
            line.push_back(event.point.x);
            line.push_back(event.point.y);
    }
    return line;
}

// Throws nlohmann's type and range errors on a line of another shape; the loader turns them into its line.
ReplayFile::Input ParseInput(const nlohmann::json& line) {
    ReplayFile::Input input;
    input.step = line.at(0).get<std::int64_t>();
    auto name = line.at(1).get<std::string>();
    auto kind = std::find_if(KindNames.begin(), KindNames.end(),
                             [&name](const auto& entry) { return entry.second == name; });
    // An unknown name or a negative step is refused here, and with it the whole file.
    if (kind == KindNames.end() || input.step < 0) throw std::out_of_range("an input '" + name + "'");
    auto& event = input.event;
    event.kind = kind->first;
    auto number = [&line](std::size_t at) { return line.at(at).get<float>(); };
    switch (event.kind) {
        case Kind::SafeArea:
            event.area = {number(2), number(3), number(4), number(5)};
            break;
        case Kind::Operation:
            event.name = line.at(2).get<std::string>();
            break;
        default:
            event.point = {number(2), number(3)};
    }
    return input;
}
}  // namespace

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("--replay {}: the file cannot be read", path.string());
        return std::nullopt;
    }
    // The last argument turns parse exceptions off: broken JSON comes back as a discarded value,
    // which the check below catches.
    auto json = nlohmann::json::parse(in, nullptr, false);
    try {
        // Inside the try because `value` throws when the JSON is valid but not an object, such as
        // a bare number.
        if (json.is_discarded() || json.value("format", "") != Format) throw std::out_of_range("format");
        ReplayFile replay;
        replay.seed = json.at("seed").get<std::uint32_t>();
        replay.dataVersion = json.at("data").get<std::string>();
        replay.fixedDt = json.at("fixedDt").get<double>();
        replay.store = json.at("store").get<std::map<std::string, int>>();
        replay.steps = json.at("steps").get<std::int64_t>();
        replay.matches = json.at("matches").get<int>();
        for (const auto& line : json.at("inputs")) replay.inputs.push_back(ParseInput(line));
        return replay;
    } catch (const std::exception&) {
        error = fmt::format("--replay {}: not a replay of this game", path.string());
        return std::nullopt;
    }
}

std::string ReplayFile::Text() const {
    nlohmann::json json = {
        {"format", Format}, {"seed", seed},   {"data", dataVersion}, {"fixedDt", fixedDt},
        {"store", store},   {"steps", steps}, {"matches", matches},  {"inputs", nlohmann::json::array()}};
    for (const auto& input : inputs) json["inputs"].push_back(InputJson(input));
    return json.dump() + "\n";
}

bool ReplayFile::Save(const std::filesystem::path& path) const {
    auto temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Text();
        // Flushing before the rename brings a failed write to light while the file at `path` is
        // still the old one. The block then closes the stream, as some systems will not rename an
        // open file.
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}
