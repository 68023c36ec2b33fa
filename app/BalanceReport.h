#pragma once

// `gatehold balance [--seeds N|A-B] [--levels A-B] [--json] [--svg FILE] [--jobs N] [--assets DIR]`: plays
// every level of the campaign (or A to B) for every seed from 1 to N (or A to B) with each player of the
// tools (the bot, a novice, an average player, an expert, a random tapper and a player who never taps), in
// headless runs of this executable spread over the machine's cores, and prints a table per level (win rate,
// median seconds, points and coins, allies to spare) and a table of win rates, or with --json one list of
// rows {level, player, runs, wins, medianSeconds, medianPoints, medianCoins}; --svg also draws the win
// curves.
class BalanceReport {
public:
    // Whether the command line asks for it: its first argument is "balance".
    static bool IsCommand(int argc, char** argv);
    // Prints the report and returns 0; after --help also 0; after one line on standard error about a bad
    // option, a level range outside the campaign, a run that failed or an SVG file that cannot be
    // written, 2.
    static int Run(int argc, char** argv);
};
