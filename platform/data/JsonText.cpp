#include "platform/data/JsonText.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace Platform {
namespace {
// What the parse callback refuses: the text is then not read any further.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The library's messages start with its own tag ("[json.exception.parse_error.101] ").
std::string WithoutTag(std::string_view message) {
    message.remove_prefix(std::min(message.find("] ") + 2, message.size()));
    return std::string(message);
}
}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& error) {
    // Every object's keys so far, innermost last: a key written twice is refused rather than letting the
    // last one win unseen. The depth is checked as the parser goes (it keeps its own stack on the heap), so
    // that a deep value is never built.
    std::vector<std::set<std::string>> keys;
    auto watch = [&keys](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) && depth >= MaxDepth)
            throw Refused(fmt::format("nested deeper than {} levels", MaxDepth));
        if (event == Event::object_start) keys.emplace_back();
        if (event == Event::object_end) keys.pop_back();
        if (event == Event::key && !keys.back().insert(parsed.get<std::string>()).second)
            throw Refused(
                fmt::format("the key '{}' is written twice in one object", Echo(parsed.get<std::string>())));
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), watch);
    } catch (const nlohmann::json::exception& failure) {
        error = Echo(WithoutTag(failure.what()));
    } catch (const Refused& failure) {
        error = failure.what();
    }
    return std::nullopt;
}

bool JsonText::WithinDepth(const nlohmann::json& value, int depth) {
    if (!value.is_structured()) return true;
    if (depth >= MaxDepth) return false;
    return std::all_of(value.begin(), value.end(),
                       [depth](const nlohmann::json& item) { return WithinDepth(item, depth + 1); });
}

std::string JsonText::Echo(std::string_view text) {
    std::string line(text.substr(0, MaxEcho));
    std::replace(line.begin(), line.end(), '\n', ' ');
    if (text.size() > MaxEcho) line += "...";
    return line;
}

std::string JsonText::Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Platform
