/*
 * Turns the text of an input script into a list of actions ordered by frame. Load reads a file and
 * hands its text to Parse, which cuts it into lines and gives each to ParseAction; that takes
 * words off the front one at a time. The first bad line ends the parse with an error and no
 * script.
 */
#include "platform/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Platform {
namespace {
// The carriage return is included so that lines ending in CRLF parse like the others.
constexpr std::string_view Whitespace = " \t\r";

std::string_view Trim(std::string_view text) {
    auto first = text.find_first_not_of(Whitespace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Whitespace) - first + 1);
}

// Splits off the first whitespace-separated word of `rest`.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    // With no whitespace left, find_first_of gives npos, and the minimum makes the word all of the
    // rest. An empty rest yields an empty word, which ParseWhole refuses.
    auto end = std::min(rest.find_first_of(Whitespace), rest.size());
    auto word = rest.substr(0, end);
    rest = rest.substr(end);
    return word;
}

// Succeeds only when the number uses up the whole word, so "12x" fails. An integer too large for
// its type fails, as does a floating-point word that gives infinity or NaN.
template <class T>
bool ParseWhole(std::string_view word, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        // Not every standard library reads floating-point numbers with from_chars yet (the web build's does
        // not); the words hold no spaces, and the program never changes the "C" locale.
        std::string text(word);
        char* end = nullptr;
        value = static_cast<T>(std::strtod(text.c_str(), &end));
        return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
    } else {
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        return error == std::errc{} && end == word.data() + word.size() && !word.empty();
    }
}

// One script line after "frame": "N tap X Y", "N tap-gate K" or "N press NAME".
bool ParseAction(std::string_view rest, InputAction& action) {
    // For "120 tap 3.5 8" this takes 120 as the frame, leaving " tap 3.5 8" for the verb and its
    // numbers.
    if (!ParseWhole(NextWord(rest), action.frame)) return false;
    auto verb = NextWord(rest);
    if (verb == "tap") {
        action.kind = InputAction::Kind::Tap;
        if (!ParseWhole(NextWord(rest), action.point.x) || !ParseWhole(NextWord(rest), action.point.y))
            return false;
    } else if (verb == "tap-gate") {
        action.kind = InputAction::Kind::TapGate;
        if (!ParseWhole(NextWord(rest), action.gate) || action.gate < 0) return false;
    } else if (verb == "press") {
        action.kind = InputAction::Kind::Press;
        // The name is all that remains of the line, so it may contain spaces: "30 press Play
        // Button" names "Play Button".
        action.name = std::string(Trim(rest));
        return !action.name.empty();
    } else {
        return false;
    }
    // Leftover words make a tap or tap-gate line invalid.
    return Trim(rest).empty();
}
}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& source,
                                              std::string& error) {
    InputScript script;
    script._source = source;
    int lineNumber = 0;
    while (!text.empty()) {
        auto end = std::min(text.find('\n'), text.size());
        auto line = Trim(text.substr(0, end));
        // The cap at the text's size handles a last line without a newline, which would otherwise
        // put the start past the end and make substr throw.
        text = text.substr(std::min(end + 1, text.size()));
        // Counted before blank lines and comments are skipped, so errors give the line's place in
        // the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        InputAction action;
        action.line = lineNumber;
        if (NextWord(line) != "frame" || !ParseAction(line, action)) {
            error =
                fmt::format("{}:{}: expected 'frame N tap X Y', 'frame N tap-gate K' or 'frame N press NAME'",
                            source, lineNumber);
            return std::nullopt;
        }
        script._actions.push_back(std::move(action));
    }
    // A stable sort keeps actions on the same frame in the order they were written.
    std::stable_sort(script._actions.begin(), script._actions.end(),
                     [](const InputAction& a, const InputAction& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code status;
    std::ifstream file;
    // A directory is refused here, since on some systems opening one as a stream succeeds. Passing
    // status keeps the check from throwing.
    if (std::filesystem::is_regular_file(path, status)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        error = fmt::format("{}: cannot read the input script", path);
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

}  // namespace Platform
