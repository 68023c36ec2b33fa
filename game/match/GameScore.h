#pragma once

#include <cstdint>

// One change of the points: the value before and after it, so that a display can count up.
struct GameScore {
    GameScore() = default;
    GameScore(std::int32_t previousPoints, std::int32_t currentPoints)
        : PreviousPoints(previousPoints), CurrentPoints(currentPoints) {}

    std::int32_t PreviousPoints = 0;
    std::int32_t CurrentPoints = 0;

    bool operator==(const GameScore&) const = default;
};
