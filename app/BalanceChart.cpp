/*
 * Draws win rates per level as one SVG string, with a curve for each player. Svg takes the level
 * range from the rows and fixes a Frame, which turns levels and rates into pixels for both the
 * axes and the curves, so points and grid lines agree. Legend and axes are appended before the
 * curves because SVG paints later elements on top.
 */
#include "app/BalanceChart.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr int Margin = 50;
constexpr int LegendHeight = 30;
constexpr int PlotHeight = 260;
constexpr int LevelWidth = 36;
constexpr const char* Colours[] = {"#333333", "#e0533d", "#f0a030", "#4caf50", "#5b7bb8", "#9c6ade"};
constexpr int ColourCount = sizeof Colours / sizeof Colours[0];

// Maps data to pixels; top is the y of a 100% win rate.
struct Frame {
    int firstLevel;
    int top;

    // The centre of the level's column: the first level lies at 50 + 18 = 68, the next at 104.
    int X(int level) const { return Margin + (level - firstLevel) * LevelWidth + LevelWidth / 2; }
    // SVG's y grows downwards, so the rate is inverted: with top 55, a rate of 1 gives 55, 0.5
    // gives 185 and 0 gives 315.
    int Y(double rate) const { return top + static_cast<int>((1 - rate) * PlotHeight); }
};

std::string Legend(const std::vector<std::string>& players) {
    std::string legend;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Svg reserves the same 90 pixels per player in its width; change both together.
        int x = Margin + static_cast<int>(i) * 90;
        legend += fmt::format(
            R"(<rect x="{}" y="10" width="12" height="12" fill="{}"/><text x="{}" y="21">{}</text>)", x,
            Colours[i % ColourCount], x + 18, players[i]);
        legend += '\n';
    }
    return legend;
}

std::string Axes(const Frame& frame, int lastLevel) {
    std::string axes;
    int right = frame.X(lastLevel) + LevelWidth / 2;
    for (int percent = 0; percent <= 100; percent += 25) {
        int y = frame.Y(percent / 100.0);
        axes += fmt::format(R"(<line x1="{0}" y1="{1}" x2="{2}" y2="{1}" stroke="#ddd"/>)"
                            R"(<text x="{3}" y="{4}" text-anchor="end" font-size="11">{5}%</text>)",
                            Margin, y, right, Margin - 6, y + 4, percent);
        axes += '\n';
    }
    for (int level = frame.firstLevel; level <= lastLevel; ++level) {
        axes += fmt::format(R"(<text x="{}" y="{}" text-anchor="middle" font-size="11">{}</text>)",
                            frame.X(level), frame.Y(0) + 16, level);
    }
    axes += fmt::format(R"(<text x="{}" y="{}" text-anchor="middle">level</text>)", (Margin + right) / 2,
                        frame.Y(0) + 34);
    axes += '\n';
    return axes;
}

// Curves that lie on one another stay visible: each is drawn thinner than the one before it.
std::string Curve(const Frame& frame, const std::vector<BalanceRow>& rows, const std::string& player,
                  const char* colour, int width) {
    // The polyline joins points in row order, so a player's rows must come by rising level for the
    // curve to run left to right.
    std::string points;
    std::string dots;
    for (const auto& row : rows) {
        if (row.player != player) continue;
        int x = frame.X(row.level);
        int y = frame.Y(row.WinRate());
        points += fmt::format("{},{} ", x, y);
        dots += fmt::format(
            R"(<circle cx="{}" cy="{}" r="2" fill="{}"><title>{} level {}: {}/{}</title></circle>)", x, y,
            colour, player, row.level, row.wins, row.runs);
    }
    return fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="{}"/>)", points, colour,
                       width) +
           dots + "\n";
}

}  // namespace

std::string BalanceChart::Svg(const std::vector<BalanceRow>& rows, const std::vector<std::string>& players) {
    // With no rows both iterators are the end and must not be dereferenced, hence the checks
    // below.
    auto [first, last] = std::minmax_element(
        rows.begin(), rows.end(), [](const BalanceRow& a, const BalanceRow& b) { return a.level < b.level; });
    int firstLevel = rows.empty() ? 0 : first->level;
    int lastLevel = rows.empty() ? 0 : last->level;
    Frame frame{firstLevel, LegendHeight + Margin / 2};
    // The wider of plot and legend wins: ten levels and three players give max(460, 320) = 460.
    int width = std::max(2 * Margin + (lastLevel - firstLevel + 1) * LevelWidth,
                         Margin + 90 * static_cast<int>(players.size()));
    int height = LegendHeight + PlotHeight + 2 * Margin;
    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" )"
        R"(font-family="sans-serif" font-size="12">)"
        "\n"
        R"(<rect width="{0}" height="{1}" fill="white"/>)"
        "\n",
        width, height);
    svg += Legend(players) + Axes(frame, lastLevel);
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Three players get widths 4, 3 and 2.
        int width = 2 + static_cast<int>(players.size() - 1 - i);
        svg += Curve(frame, rows, players[i], Colours[i % ColourCount], width);
    }
    return svg + "</svg>\n";
}
