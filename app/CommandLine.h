#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

// The platform options of the gatehold executable (the game's own tuning is data, not options).
struct CommandLine {
    // The exit code of a run refused for a bad option or a bad file.
    static constexpr int BadInputExitCode = 2;
    // The exit code of a headless run that played for results and reached its frame bound without one.
    static constexpr int NoResultExitCode = 3;

    bool Headless = false;
    bool Offscreen = false;
    std::uint32_t Seed = 1;
    std::optional<int> Frames;
    std::optional<double> Seconds;
    double FixedDt = 1.0 / 60.0;
    std::string DataDir;  // empty: the per-user preference folder
    std::string Assets = "assets";
    std::string Script;
    bool Autoplay = false;
    std::string Player = "bot";  // who the --autoplay player is: one of PlayerProfile::ProfileNames
    int Levels = 1;              // matches in a row (a retry is a match)
    std::string Report;          // JSON of the matches' results; empty: none
    std::string Screenshot;
    std::string Log;
    int Scene = 0;                  // the build index of the scene to open
    std::string AnalyticsUrl;       // the collector that pending analytics events are posted to; empty: none
    bool AnalyticsReplays = false;  // a failed level's analytics event carries the run's replay
    std::string Record;             // where the run's replay is written; empty: not recorded
    std::string Replay;             // the replay this run plays back; empty: none
    glm::ivec2 WindowSize{540, 960};  // a replay's screen, for the offscreen window that draws it again

    // The options in `argv`. Empty, with `exitCode` set, when the program should stop right away: 0 after
    // printing --help, BadInputExitCode after one line on standard error about a bad option.
    static std::optional<CommandLine> Parse(int argc, char** argv, int& exitCode);
};
