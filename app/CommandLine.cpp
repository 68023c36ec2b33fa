#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <regex>
#include <utility>
#include <vector>

#include "app/PlayerProfile.h"
#include "platform/data/JsonText.h"
#include "platform/random/GlobalRandom.h"

namespace {
using Platform::JsonText;

// CLI11's own number checks print the whole range of a double; this one says what is wanted. Both ends
// are bounded: a run's length in fixed steps must be a count that can be reached.
CLI::Validator SecondsWithin(double least, double most) {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            bool number = !text.empty() && *end == '\0' && std::isfinite(value);
            if (number && value >= least && value <= most) return {};
            return fmt::format("expected seconds from {} to {}, not '{}'", least, most, JsonText::Echo(text));
        },
        "SECONDS");
}
// CLI11's ranges print their ends as doubles and its conversions echo the option as "= value"; this says
// what is wanted of a count, in the same words as the seconds.
template <class Number>
CLI::Validator WholeNumberFrom(Number least) {
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            Number value{};
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            bool number = !text.empty() && error == std::errc() && end == text.data() + text.size();
            // Beyond the type's range is a conversion error.
            if (number && !std::cmp_less(value, least)) return {};
            return fmt::format("expected a whole number from {} to {}, not '{}'", least,
                               std::numeric_limits<Number>::max(), JsonText::Echo(text));
        },
        "COUNT");
}

// The line that refuses the options. The command line points to its help; a page has none, and names its
// parameters as its address does (levels, not --levels), in place of the parser's terms.
std::string RefusalLine(std::string message) {
#ifdef __EMSCRIPTEN__
    static const std::pair<std::regex, const char*> pageWords[] = {
        {std::regex("Could not convert: --([a-z-]+) = (.*)"), "$1: '$2' is not a value it takes"},
        {std::regex("--([a-z-]+): 1 required \\S+ missing"), "$1: a value is needed"},
        {std::regex("--([a-z-]+)"), "$1"},
    };
    for (auto& [parserTerms, words] : pageWords) message = std::regex_replace(message, parserTerms, words);
    return message;
#else
    return "gatehold: " + message + " (see --help)";
#endif
}

// A week of game time; a step of a tenth of a millisecond up to a whole second.
const CLI::Validator RunSeconds = SecondsWithin(0.001, 604800);
const CLI::Validator StepSeconds = SecondsWithin(0.0001, 1);
constexpr std::size_t MaxMessage = 1000;

// Only web collectors: the uploader refuses other schemes anyway, and a typo is better caught here.
const CLI::Validator WebAddress(
    [](std::string& text) -> std::string {
        bool web = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
        return web ? std::string()
                   : "expected an http:// or https:// address, not '" + JsonText::Echo(text) + "'";
    },
    "URL");
}  // namespace

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, int& exitCode) {
    CommandLine options;
    CLI::App app{"Gatehold: tap the gate, keep the castle."};
    app.name("gatehold");
    auto* headless =
        app.add_flag("--headless", options.Headless, "No video at all: a fixed time step, nothing drawn");
    app.add_flag("--offscreen", options.Offscreen, "Render without a display (screenshots, render tests)")
        ->excludes(headless);
    app.add_option("--seed", options.Seed, "Seed of every random draw, for reproducible runs")
        ->capture_default_str()
        ->check(WholeNumberFrom<std::uint32_t>(0));
    app.add_option("--frames", options.Frames, "Stop after this many frames")->check(WholeNumberFrom(0));
    app.add_option("--seconds", options.Seconds, "Stop after this many seconds of game time")
        ->check(RunSeconds);
    app.add_option("--fixed-dt", options.FixedDt, "Seconds of one fixed step")
        ->capture_default_str()
        ->check(StepSeconds);
    app.add_option("--data-dir", options.DataDir,
                   "Where the preference store, analytics and log live (default: the per-user folder)");
    app.add_option("--assets", options.Assets, "The assets folder (build.json, scenes, templates, ...)")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    app.add_option("--script", options.Script,
                   "Timed input: taps at screen points, taps on gates, button presses")
        ->check(CLI::ExistingFile);
    auto* autoplay = app.add_flag("--autoplay", options.Autoplay, "A bot works the gate");
    // The balance tool's players, in a group of their own (hidden, CLI11 would drop the name from errors).
    std::vector<std::string> players(PlayerProfile::ProfileNames.begin(), PlayerProfile::ProfileNames.end());
    app.add_option("--player", options.Player, "Who the bot plays as")
        ->check(CLI::IsMember(players))
        ->needs(autoplay)
        ->group("Tools");
    app.add_option("--levels", options.Levels,
                   "Matches to play in a row, each to its result (a retry is a match)")
        ->capture_default_str()
        ->check(WholeNumberFrom(1));
    app.add_option("--report", options.Report, "Write the results of the matches to this JSON file");
    app.add_option("--screenshot", options.Screenshot, "Write a PNG of the last frame to this file");
    app.add_option("--log", options.Log, "Also write the log to this file");
    app.add_option("--scene", options.Scene, "Open the scene of this build index (3: the kit demonstration)")
        ->capture_default_str()
        ->check(WholeNumberFrom(0));
    app.add_option("--analytics-url", options.AnalyticsUrl,
                   "Post the analytics outbox's pending events to this collector")
        ->check(WebAddress);
    app.add_flag("--analytics-replays", options.AnalyticsReplays,
                 "A failed level's analytics event carries the replay of the run up to the failure");
    app.add_option("--record", options.Record, "Write a replay of the run to this file (seed, data, inputs)");
    app.add_option("--replay", options.Replay, "Play back the replay in this file, step for step")
        ->check(CLI::ExistingFile)
        ->excludes(autoplay)
        ->excludes("--script")
        ->excludes("--seed")
        ->excludes("--fixed-dt");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {  // --help
            exitCode = app.exit(error);
            return std::nullopt;
        }
        // One line, whatever the parser's message holds, cut short where it echoes a long argument.
        std::string message = error.what();
        if (message.size() > MaxMessage) message = message.substr(0, MaxMessage) + "...";
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::cerr << RefusalLine(message) << "\n";
        exitCode = BadInputExitCode;
        return std::nullopt;
    }
    bool seedGiven = app.count("--seed") > 0;
    // A recorded run must replay every draw: without a seed of its own it takes a fresh one, and keeps it.
    if (!options.Record.empty() && !seedGiven) options.Seed = std::random_device()();
    Platform::GlobalRandom::SetSeedGiven(seedGiven || !options.Record.empty() || !options.Replay.empty());
    return options;
}
