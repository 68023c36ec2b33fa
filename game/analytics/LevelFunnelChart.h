#pragma once

#include <string>

#include "game/analytics/LevelFunnel.h"

// Draws a level funnel as an SVG picture: per level, a group of three bars (started, completed, failed)
// on a common scale, with the level number and the completion rate below the group.
class LevelFunnelChart {
public:
    LevelFunnelChart() = delete;

    static std::string Svg(const LevelFunnel& funnel);
};
