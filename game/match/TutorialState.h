#pragma once

#include <cstdint>
#include <span>

#include "platform/core/EnumNames.h"

// The tutorial hint kinds; NONE means no hint is active. OPEN and CLOSE are lessons, asked for by the
// level's hint list; the others introduce something new the first time a player meets it.
enum class TutorialState : std::int32_t {
    NONE = 0,
    OPEN = 1,         // open the gate: an ally is coming
    CLOSE = 2,        // close the gate: an enemy is coming
    DOUBLE_GATE = 3,  // two gates, each worked on its own half of the screen
    TREASURE = 4,     // an ally carrying treasure: coins when it gets in
    COMBO = 5,        // gate kills in a row multiply their points and coins
    FINAL_FIGHT = 6,  // the allies who got in fight the boss
};

// Whether a hint introduces something rather than asking for a gate state.
constexpr bool IsIntroduction(TutorialState state) {
    return state >= TutorialState::DOUBLE_GATE && state <= TutorialState::FINAL_FIGHT;
}

inline constexpr Platform::EnumName<TutorialState> TutorialStateNames[] = {
    {TutorialState::NONE, "NONE"},
    {TutorialState::OPEN, "OPEN"},
    {TutorialState::CLOSE, "CLOSE"},
    {TutorialState::DOUBLE_GATE, "DOUBLE_GATE"},
    {TutorialState::TREASURE, "TREASURE"},
    {TutorialState::COMBO, "COMBO"},
    {TutorialState::FINAL_FIGHT, "FINAL_FIGHT"},
};

inline std::span<const Platform::EnumName<TutorialState>> EnumNames(TutorialState) {
    return TutorialStateNames;
}
