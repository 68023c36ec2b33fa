#pragma once

#include <cstdint>

#include "platform/core/Template.h"

struct GameSettings;

// Who died: each kind of soldier the match keeps. A new kind adds its name here and its rows to the
// table of SoldierRewards.
enum class SoldierKind { Ally, Enemy };
// How a soldier died: by the closing gate, between its closing doors, or on the battleground.
enum class DeathCause { Gate, GateBonus, Combat };

// What a death does to the match, one row per kind and cause: the effect cloned where it died, the bonus
// scored before it is forgotten, the plain reward after, and what it does to the combo of gate kills.
struct SoldierReward {
    enum class Combo { Keep, Raise, Reset };

    SoldierKind kind;
    DeathCause cause;
    Platform::TemplateRef GameSettings::*effect;
    std::int32_t GameSettings::*bonusPoints = nullptr;
    std::int32_t GameSettings::*bonusCoins = nullptr;
    std::int32_t GameSettings::*points = nullptr;
    std::int32_t GameSettings::*coins = nullptr;
    Combo combo = Combo::Keep;

    // The row of a kind and a cause; every pair has one.
    static const SoldierReward& Of(SoldierKind kind, DeathCause cause);
    // Reads a reward field of the settings; 0 where the row has none.
    static std::int32_t Read(const GameSettings& settings, std::int32_t GameSettings::*field);
};
