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
// The deepest nesting of the brackets outside strings. Up to the first error the parser meets exactly these
// brackets, so it never nests deeper than this either.
int BracketDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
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
        // Watching every value costs a fifth of the parse: only text that may nest too deep is watched.
        if (BracketDepth(text) <= MaxDepth) return nlohmann::json::parse(text.begin(), text.end());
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
