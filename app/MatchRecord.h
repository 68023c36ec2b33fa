#pragma once

#include "game/match/GameState.h"

// One match of a run, as far as it got: the stored level it was played from, its last state (the result
// once it has one), its points, the coins it earned, how long it took and the allies left standing.
struct MatchRecord {
    int Level = 0;
    GameState State = GameState::Empty;
    int Points = 0;
    int Coins = 0;
    double Seconds = 0;  // game time from its first frame, the tutorial's pauses included
    int Allies = 0;      // alive at its last frame: after a won final fight, the allies that were to spare

    bool HasResult() const { return State == GameState::LevelCompleted || State == GameState::LevelFailed; }
};
