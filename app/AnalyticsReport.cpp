/*
 * Handles one subcommand from its arguments to its exit code: the options choose a data folder,
 * the folder's outbox becomes a level funnel, and the funnel goes to standard output as a table or
 * JSON. Each step that fails returns its exit code at once, so nothing after it runs.
 */
#include "app/AnalyticsReport.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/ToolCommand.h"
#include "game/analytics/LevelFunnel.h"
#include "game/analytics/LevelFunnelChart.h"

namespace {

struct ReportOptions {
    std::string dataDir;  // empty: the per-user folder
    bool json = false;
    std::string svg;
};

}  // namespace

// The argument count is tested first, so argv[1] is read only when it exists.
bool AnalyticsReport::IsCommand(int argc, char** argv) {
    return argc > 1 && std::string_view(argv[1]) == "analytics";
}

int AnalyticsReport::Run(int argc, char** argv) {
    ReportOptions options;
    CLI::App app{"The level funnel of the analytics events stored in the data folder."};
    app.name("gatehold analytics");
    app.add_option("--data-dir", options.dataDir,
                   "The data folder of the runs (default: the per-user folder)");
    app.add_flag("--json", options.json,
                 "Print a JSON list of {level, started, completed, failed, completionRate}");
    app.add_option("--svg", options.svg, "Also draw the funnel into this SVG file");
    // A value here is an exit code that ends the command, as after --help or a bad option.
    if (auto exit = ToolCommand::Parse(app, "analytics", argc, argv)) return *exit;

    std::filesystem::path folder =
        options.dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(options.dataDir);
    if (folder.empty()) return CommandLine::BadInputExitCode;  // DefaultDataFolder said why
    std::string error;
    auto funnel = LevelFunnel::FromOutbox(folder, error);
    if (!funnel) {
        return ToolCommand::Refuse("analytics",
                                   "no analytics outbox can be read in '" + folder.string() + "': " + error);
    }
    // The chart is written before anything is printed, so a failed write leaves no report on
    // standard output.
    if (!options.svg.empty() && !ToolCommand::WriteFile(options.svg, LevelFunnelChart::Svg(*funnel))) {
        return ToolCommand::Refuse("analytics", "cannot write '" + options.svg + "'");
    }
    // dump adds no final newline, so the JSON gets one here.
    std::cout << (options.json ? funnel->ToJson().dump(2) + "\n" : funnel->ToText());
    return 0;
}
