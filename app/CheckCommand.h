#pragma once

// `gatehold check [--assets DIR] [--jobs N]`: plays every level of the campaign in headless runs of this
// executable, once with the bot and once with a player who never taps, each within a bound of game time
// derived from the level's soldiers (their count, spawn interval and speed) and its final fight, and
// prints one line for every level that neither wins nor loses within it. A player who never taps may
// leave a level held by a tutorial hint: that waits for a tap and is no fault.
struct GameSettings;
struct LevelDefinition;

class CheckCommand {
public:
    // Whether the command line asks for it: its first argument is "check".
    static bool IsCommand(int argc, char** argv);
    // 0 when every level ends (after --help too); CommandLine::NoResultExitCode after a line per level
    // that does not; 2 after one line on standard error about a bad option, a campaign that cannot be
    // read or a run that failed.
    static int Run(int argc, char** argv);
    // The game seconds within which `level` must end.
    static double Bound(const LevelDefinition& level, const GameSettings& settings);
};
