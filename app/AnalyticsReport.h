#pragma once

// `gatehold analytics [--data-dir DIR] [--json] [--svg FILE]`: the level funnel of the analytics outbox
// in the data folder (how often each level was started, completed and failed, and its completion rate),
// as a table, or as JSON with --json; --svg also draws it into FILE.
class AnalyticsReport {
public:
    // Whether the command line asks for the report: its first argument is "analytics".
    static bool IsCommand(int argc, char** argv);
    // Prints the report and returns 0; after --help also 0; after one line on standard error about a bad
    // option, a missing or unreadable outbox or an SVG file that cannot be written, 2.
    static int Run(int argc, char** argv);
};
