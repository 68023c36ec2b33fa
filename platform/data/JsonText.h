#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// JSON text read with bounds: parsing never throws, nesting deeper than MaxDepth is refused (copying
// such a value recurses once per level and would exhaust the stack), a key written twice in one object is
// refused (the reader would keep the last one without a word), and what an error line echoes of the input
// is cut short. Every data file is parsed here.
class JsonText {
public:
    static constexpr int MaxDepth = 200;
    static constexpr std::size_t MaxEcho = 200;

    // The value in `text`; empty with `error` set to one short line when it is not JSON, holds a number
    // beyond a double's range, repeats a key in one object, or nests too deep.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    // Whether `value` nests no deeper than MaxDepth; looks no further down than that.
    static bool WithinDepth(const nlohmann::json& value, int depth = 0);
    // `text` as one line of at most MaxEcho characters ("..." marks a cut).
    static std::string Echo(std::string_view text);
    // Compact JSON that never throws: text that is not valid UTF-8 is written with replacement characters.
    static std::string Dump(const nlohmann::json& value);
};

}  // namespace Platform
