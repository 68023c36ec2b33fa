#include "platform/nav/GroundGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

// The grid has about this many cells per point, and never more than this many columns or rows.
constexpr float CellsPerPoint = 2;
constexpr int MaxColumns = 4096;

}  // namespace

void GroundGrid::Build(std::span<const glm::vec2> points, float smallestCell) {
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (glm::vec2 point : points) low = glm::min(low, point), high = glm::max(high, point);
    float width = std::max(high.x - low.x, 0.0f), depth = std::max(high.y - low.y, 0.0f);
    float area = width * depth / (CellsPerPoint * static_cast<float>(points.size()));
    _cellSize = std::max({smallestCell, std::sqrt(area), std::max(width, depth) / MaxColumns});
    if (!std::isfinite(_cellSize)) _cellSize = std::numeric_limits<float>::max();
    _origin = {std::isfinite(low.x) ? low.x : 0.0f, std::isfinite(low.y) ? low.y : 0.0f};
    _columns = _rows = MaxColumns;  // bounds the first two lookups
    _columns = Column(high.x) + 1;
    _rows = Row(high.y) + 1;
    // Points by cell, row by row, each cell in ascending order (a counting sort).
    _cellStart.assign(static_cast<std::size_t>(_columns * _rows) + 1, 0);
    _cellOf.clear();
    for (glm::vec2 point : points) {
        _cellOf.push_back(static_cast<int>(Cell(Column(point.x), Row(point.y))));
        ++_cellStart[static_cast<std::size_t>(_cellOf.back()) + 1];
    }
    for (std::size_t cell = 1; cell < _cellStart.size(); ++cell) _cellStart[cell] += _cellStart[cell - 1];
    _binned.resize(points.size());
    _fill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) _binned[_fill[_cellOf[i]]++] = static_cast<int>(i);
}

int GroundGrid::Column(float x) const {
    return Index(x - _origin.x, _columns);
}
int GroundGrid::Row(float z) const {
    return Index(z - _origin.y, _rows);
}

int GroundGrid::Index(float offset, int cells) const {
    float index = std::floor(offset / _cellSize);
    if (!(index > 0)) return 0;  // not a number too
    return index < static_cast<float>(cells - 1) ? static_cast<int>(index) : cells - 1;
}

}  // namespace Platform
