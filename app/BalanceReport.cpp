/*
 * Turns a `balance` command line into a batch of headless runs and prints what came of them. The
 * option texts are checked against the campaign first, then packed into one plan, which
 * BalanceRuns plays and answers with rows ordered by level and, within a level, by player. The
 * tables rest on that order, and the table of win rates also on the player list that went into the
 * plan.
 */
#include "app/BalanceReport.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <regex>
#include <string_view>
#include <thread>

#include "app/BalanceChart.h"
#include "app/BalanceRuns.h"
#include "app/Campaign.h"
#include "app/CommandLine.h"
#include "app/PlayerProfile.h"
#include "app/ToolCommand.h"

namespace {

// Seeds and levels stay text until after parsing: a level range can only be checked once the
// campaign has been read and its length is known.
struct ReportOptions {
    std::string seeds = "20";  // "N" for seeds 1 to N, or "A-B"
    std::string levels;        // "A-B" or "A"; empty: the whole campaign
    bool json = false;
    std::string svg;
    std::string assets = "assets";
    // hardware_concurrency returns 0 when the number of cores is unknown; the maximum keeps at
    // least one run going.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// This order becomes the plan's player order, and so the order of the rows and of the columns in
// the win rate table. "idle" is added to the profile names because BalanceRuns knows it as the
// player whose runs start without --autoplay.
std::vector<std::string> Players() {
    std::vector<std::string> players(PlayerProfile::ProfileNames.begin(), PlayerProfile::ProfileNames.end());
    players.push_back("idle");
    return players;
}

// "A-B" or "A" as its two ends (A-A for "A"); empty after setting `error` in the words of `option`.
std::optional<std::pair<int, int>> Span(const std::string& text, const char* option, std::string& error) {
    std::smatch match;
    // The whole text has to match, so signs, blanks and open ends such as "3-" are refused. At
    // most six digits keep each number within an int, so std::stoi below cannot overflow.
    if (!std::regex_match(text, match, std::regex(R"((\d{1,6})(?:-(\d{1,6}))?)"))) {
        error = fmt::format("{}: expected A-B or A, not '{}'", option, text);
        return std::nullopt;
    }
    int first = std::stoi(match[1]);
    return std::pair{first, match[2].matched ? std::stoi(match[2]) : first};
}

// "A-B" or "A" within a campaign of `count` levels; empty after setting `error`.
std::optional<std::vector<int>> LevelRange(const std::string& text, int count, std::string& error) {
    // An empty text never reaches the parser and stands for the whole campaign: 0 to 11 when there
    // are 12 levels.
    auto span = text.empty() ? std::optional{std::pair{0, count - 1}} : Span(text, "--levels", error);
    if (!span) return std::nullopt;
    auto [first, last] = *span;
    // Span does not compare its ends, so "5-2" is caught here. Negative levels need no test, as
    // the pattern takes no sign.
    if (first > last || last >= count) {
        error = fmt::format("--levels: the campaign has levels 0 to {}, not '{}'", count - 1, text);
        return std::nullopt;
    }
    std::vector<int> levels;
    for (int level = first; level <= last; ++level) levels.push_back(level);
    return levels;
}

// "N" (seeds 1 to N) or "A-B", at most MaxSeeds of them, each from 1: the first seed and the count.
std::optional<std::pair<int, int>> SeedRange(const std::string& text, std::string& error) {
    constexpr int MaxSeeds = 10000;
    // Span returns 20 to 20 for both "20" and "20-20", so only the text tells them apart: the
    // first becomes seeds 1 to 20, the second stays the single seed 20.
    bool isRange = text.find('-') != std::string::npos;
    auto span = Span(text, "--seeds", error);
    if (!span) return std::nullopt;
    auto [first, last] = isRange ? *span : std::pair{1, span->first};
    // "0" has become 1 to 0 by now and fails as a range that runs backwards. Both ends count
    // towards the limit: 101-120 is 20 seeds.
    if (first < 1 || first > last || last - first + 1 > MaxSeeds) {
        error = fmt::format("--seeds: expected N or A-B with 1 <= A <= B and at most {} seeds, not '{}'",
                            MaxSeeds, text);
        return std::nullopt;
    }
    return std::pair{first, last - first + 1};
}

// The dash marks a median that does not exist, so that a player without a win is not read as one
// who won with no allies left.
std::string Cell(const std::optional<double>& value) {
    return value ? fmt::format("{:g}", *value) : "-";
}

std::string LevelTables(const std::vector<BalanceRow>& rows, int seeds) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // A heading starts wherever the level differs from the row before, which gives one table
        // per level only while the rows of a level stand together.
        if (i == 0 || rows[i - 1].level != row.level) {
            text +=
                fmt::format("level {} ({} seeds)\n  {:<8} {:>7} {:>5} {:>8} {:>7} {:>6} {:>6}\n", row.level,
                            seeds, "player", "wins", "rate", "seconds", "points", "coins", "spare");
        }
        // The percent sign fills the fifth column of the rate, hence a width of 4 here against 5
        // in the heading. Wins and runs are joined first so that "7/20" is aligned as one text.
        text += fmt::format("  {:<8} {:>7} {:>4.0f}% {:>8.2f} {:>7g} {:>6g} {:>6}\n", row.player,
                            fmt::format("{}/{}", row.wins, row.runs), row.WinRate() * 100, row.medianSeconds,
                            row.medianPoints, row.medianCoins, Cell(row.medianSpare));
    }
    return text;
}

// Levels down, players across: the shape of the chart as numbers.
std::string WinRates(const std::vector<BalanceRow>& rows, const std::vector<std::string>& players) {
    std::string text = fmt::format("{:<6}", "level");
    for (const auto& player : players) text += fmt::format(" {:>7}", player);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With six players, rows 0, 6 and 12 each begin a line. This needs exactly one row per
        // level and player, in the order of `players`: a missing row would shift the later rates
        // under the wrong names.
        if (i % players.size() == 0) text += fmt::format("\n{:<6}", rows[i].level);
        text += fmt::format(" {:>6.0f}%", rows[i].WinRate() * 100);
    }
    return text + "\n";
}

}  // namespace

bool BalanceReport::IsCommand(int argc, char** argv) {
    return argc > 1 && std::string_view(argv[1]) == "balance";
}

int BalanceReport::Run(int argc, char** argv) {
    ReportOptions options;
    CLI::App app{"Plays the campaign with the tools' players and shows how each fares level by level."};
    app.name("gatehold balance");
    app.add_option("--seeds", options.seeds,
                   "Seeds 1 to N, or A-B, for every level and player (tune on one range, report on another)")
        ->capture_default_str();
    app.add_option("--levels", options.levels, "The levels A-B (or just A), from 0 (default: all)");
    app.add_flag(
        "--json", options.json,
        "Print a JSON list of {level, player, runs, wins, medianSeconds, medianPoints, medianCoins}");
    app.add_option("--svg", options.svg,
                   "Also draw every player's win rate over the levels into this SVG file");
    app.add_option("--assets", options.assets, "The assets folder")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    app.add_option("--jobs", options.jobs, "Runs at a time (default: one per core)")
        ->check(CLI::Range(1, 1024));
    if (auto exit = ToolCommand::Parse(app, "balance", argc, argv)) return *exit;

    std::string error;
    // Each step runs only if the one before it succeeded, so `error` holds the message of the
    // first failure and the one test of `seeds` covers all three.
    auto campaign = Campaign::Read(options.assets, error);
    auto levels = campaign ? LevelRange(options.levels, static_cast<int>(campaign->levels.size()), error)
                           : std::nullopt;
    auto seeds = levels ? SeedRange(options.seeds, error) : std::nullopt;
    if (!seeds) return ToolCommand::Refuse("balance", error);
    std::error_code noBinary;
    // On Linux this link leads to the running program, so the runs use the same executable
    // whatever the current folder is. `seconds` stays empty, which leaves each level at the
    // default bound of BalanceRuns, 600 game seconds.
    BalanceRuns::Plan plan{.binary = std::filesystem::read_symlink("/proc/self/exe", noBinary),
                           .assets = std::filesystem::absolute(options.assets).string(),
                           .levels = *levels,
                           .players = Players(),
                           .firstSeed = seeds->first,
                           .seeds = seeds->second,
                           .jobs = options.jobs,
                           .seconds = {}};
    if (noBinary) return ToolCommand::Refuse("balance", "cannot find this executable: " + noBinary.message());
    auto rows = BalanceRuns::Play(plan, error);
    if (!rows) return ToolCommand::Refuse("balance", error);
    // The chart is written before anything is printed, so a failure here leaves no report on
    // standard output.
    if (!options.svg.empty() &&
        !ToolCommand::WriteFile(options.svg, BalanceChart::Svg(*rows, plan.players))) {
        return ToolCommand::Refuse("balance", "cannot write '" + options.svg + "'");
    }
    if (options.json) {
        auto list = nlohmann::ordered_json::array();
        for (const auto& row : *rows) list.push_back(row.ToJson());
        std::cout << list.dump(2) << "\n";
    } else {
        std::cout << LevelTables(*rows, plan.seeds) << "\nwin rate by level\n"
                  << WinRates(*rows, plan.players);
    }
    return 0;
}
