#include "platform/data/JsonText.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Platform {
namespace {
struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error(fmt::format("nested deeper than {} levels", JsonText::MaxDepth)) {}
};

// The library's messages start with its own tag ("[json.exception.parse_error.101] ").
std::string WithoutTag(std::string_view message) {
    message.remove_prefix(std::min(message.find("] ") + 2, message.size()));
    return std::string(message);
}
}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& error) {
    // The parser itself keeps its stack on the heap; the depth is checked as it goes so that a deep value
    // is never built.
    auto bounded = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        bool opens = event == nlohmann::json::parse_event_t::object_start ||
                     event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= MaxDepth) throw TooDeep();
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), bounded);
    } catch (const nlohmann::json::exception& failure) {
        error = Echo(WithoutTag(failure.what()));
    } catch (const TooDeep& failure) {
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
