#pragma once

#include <string>
#include <vector>

#include "app/BalanceRow.h"

// The balance tool's chart: one win-rate curve per player over the levels, as an SVG document.
class BalanceChart {
public:
    // `players` in legend order; rows of other players are left out.
    static std::string Svg(const std::vector<BalanceRow>& rows, const std::vector<std::string>& players);
};
