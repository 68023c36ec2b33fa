/*
 * Draws a funnel as an SVG bar chart: a legend row, then a group of three bars per level on a
 * common baseline. Svg first finds the largest count over all levels, because Group scales every
 * bar against it, and then appends legend, baseline and groups to one string. Legend and Group
 * both read AllSeries, so its order and colours hold for both.
 */
#include "game/analytics/LevelFunnelChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace {

constexpr int BarWidth = 18;
// Three bars and 24 units of space make 78 units per level; Svg puts 12 of the 24 before the first
// bar.
constexpr int GroupWidth = 3 * BarWidth + 24;
constexpr int PlotHeight = 240;
constexpr int Margin = 40;
constexpr int LegendHeight = 30;

struct Series {
    const char* name;
    const char* colour;
    int LevelFunnel::Level::*count;
};
constexpr Series AllSeries[] = {{"started", "#5b7bb8", &LevelFunnel::Level::started},
                                {"completed", "#4caf50", &LevelFunnel::Level::completed},
                                {"failed", "#e0533d", &LevelFunnel::Level::failed}};

// The legend runs left to right in one row, each entry as wide as its name: a swatch, its label, a gap.
// The chart is made at least as wide as that row, so that a chart of one level still shows all of it.
constexpr int SwatchWidth = 18;
constexpr int LegendGap = 16;
constexpr int CharWidth = 7;  // a generous average advance of the 12-unit sans-serif font

int LegendEntryWidth(const Series& series) {
    return SwatchWidth + CharWidth * static_cast<int>(std::char_traits<char>::length(series.name)) +
           LegendGap;
}

// The last entry needs no gap after it: 83 + 97 + 76 - 16 = 240 units for the three names.
int LegendWidth() {
    int width = 0;
    for (const auto& series : AllSeries) width += LegendEntryWidth(series);
    return width - LegendGap;
}

std::string Legend() {
    std::string legend;
    int x = Margin;
    for (const auto& series : AllSeries) {
        legend += fmt::format(R"(<rect x="{}" y="10" width="12" height="12" fill="{}"/>)"
                              R"(<text x="{}" y="21">{}</text>)",
                              x, series.colour, x + SwatchWidth, series.name);
        legend += '\n';
        x += LegendEntryWidth(series);
    }
    return legend;
}

std::string Group(const LevelFunnel::Level& level, int left, int top, int largest) {
    std::string group;
    int baseline = top + PlotHeight;
    // The bound must match the number of entries in AllSeries.
    for (int i = 0; i < 3; ++i) {
        int count = level.*AllSeries[i].count;
        // Multiplying first keeps the fraction, and long long keeps the product from overflowing:
        // 5 with a largest count of 8 gives 5 * 240 / 8 = 150. The largest count must not be 0.
        int height = static_cast<int>(static_cast<long long>(count) * PlotHeight / largest);
        int x = left + i * BarWidth;
        // In SVG, y grows downwards, so a bar starts at its top edge, baseline minus height. It is
        // 2 units narrower than its slot, which separates neighbours.
        group += fmt::format(
            R"(<rect x="{}" y="{}" width="{}" height="{}" fill="{}"><title>{}: {}</title></rect>)", x,
            baseline - height, BarWidth - 2, height, AllSeries[i].colour, AllSeries[i].name, count);
        group += fmt::format(R"(<text x="{}" y="{}" font-size="10" text-anchor="middle">{}</text>)",
                             x + BarWidth / 2 - 1, baseline - height - 3, count);
        group += '\n';
    }
    auto rate = level.CompletionRate();
    group += fmt::format(R"(<text x="{}" y="{}" text-anchor="middle">level {}</text>)",
                         left + 3 * BarWidth / 2, baseline + 16, level.level);
    group += fmt::format(R"(<text x="{}" y="{}" font-size="11" text-anchor="middle">{}</text>)",
                         left + 3 * BarWidth / 2, baseline + 30,
                         rate ? fmt::format("{:.0f}% done", *rate * 100) : "not started");
    group += '\n';
    return group;
}

}  // namespace

std::string LevelFunnelChart::Svg(const LevelFunnel& funnel) {
    auto levels = funnel.Levels();
    // Starts at 1 so that Group never divides by zero when all counts are 0.
    int largest = 1;
    for (auto& level : levels) largest = std::max({largest, level.started, level.completed, level.failed});
    // Up to three levels the legend decides the width (240 against 3 * 78 = 234); from four levels
    // on, the groups do.
    int width =
        2 * Margin + std::max(LegendWidth(), std::max<int>(1, static_cast<int>(levels.size())) * GroupWidth);
    int height = LegendHeight + PlotHeight + 2 * Margin;
    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" )"
        R"(font-family="sans-serif" font-size="12">)"
        "\n"
        R"(<rect width="{0}" height="{1}" fill="white"/>)"
        "\n",
        width, height);
    svg += Legend();
    // Places the plot from 50 to 290 in a height of 350, which leaves 60 units below the baseline
    // for the two label lines of each group.
    int top = LegendHeight + Margin / 2;
    svg += fmt::format(R"(<line x1="{0}" y1="{1}" x2="{2}" y2="{1}" stroke="#888"/>)", Margin,
                       top + PlotHeight, width - Margin);
    svg += '\n';
    for (std::size_t i = 0; i < levels.size(); ++i) {
        svg += Group(levels[i], Margin + static_cast<int>(i) * GroupWidth + 12, top, largest);
    }
    if (levels.empty()) {
        svg += fmt::format(R"(<text x="{}" y="{}">no level events</text>)", Margin, top + PlotHeight / 2);
        svg += '\n';
    }
    svg += "</svg>\n";
    return svg;
}
