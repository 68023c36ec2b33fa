#pragma once

#include <cstdint>
#include <span>

#include "platform/core/EnumNames.h"

// The match state machine's states. The names are the ones written into the log.
enum class GameState : std::int32_t {
    Empty = 0,  // nothing submitted yet
    Loading = 1,
    Menu = 2,
    Game = 3,
    FinalFight = 4,
    LevelCompleted = 5,
    LevelFailed = 6,
};

inline constexpr Platform::EnumName<GameState> GameStateNames[] = {
    {GameState::Empty, "Empty"},
    {GameState::Loading, "Loading"},
    {GameState::Menu, "Menu"},
    {GameState::Game, "Game"},
    {GameState::FinalFight, "FinalFight"},
    {GameState::LevelCompleted, "LevelCompleted"},
    {GameState::LevelFailed, "LevelFailed"},
};

inline std::span<const Platform::EnumName<GameState>> EnumNames(GameState) {
    return GameStateNames;
}
