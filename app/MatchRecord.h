#pragma once

#include "game/match/GameState.h"

// One match of a run, as far as it got: the stored level it was played from, its last state (the result
// once it has one), its points, the coins it earned and how long it took.
struct MatchRecord {
    int Level = 0;
    GameState State = GameState::Empty;
    int Points = 0;
    int Coins = 0;
    double Seconds = 0;  // game time from its first frame, the tutorial's pauses included

    bool HasResult() const { return State == GameState::LevelCompleted || State == GameState::LevelFailed; }
};
