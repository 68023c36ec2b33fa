#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace Platform {

// Square cells over the ground that list the points standing in each, so that the points near one point
// are found in its cell and the eight around it. The grid covers the points as they stood when built; a
// point beyond it counts in the nearest edge cell. It keeps to about two cells per point (wider cells for
// a sparse spread), so that one straggler far out costs no memory.
class GroundGrid {
public:
    // Bins `points` (ground x and z) into cells at least `smallestCell` wide.
    void Build(std::span<const glm::vec2> points, float smallestCell);

    // Calls `visit(first, second)` with the indices of every two points binned in the same cell or in
    // neighbouring ones, each pair once, cell by cell (row by row). Within a cell a point meets the ones
    // after it, in ascending order, then those of the cell to its right, then those of the three cells
    // below it in the next row: the cells of each of these stretches lie together in the binned list.
    template <class Visit>
    void ForEachNearPair(Visit visit) const {
        for (int row = 0; row < _rows; ++row) {
            for (int column = 0; column < _columns; ++column) {
                std::size_t cell = Cell(column, row);
                int rightEnd = _cellStart[cell + (column + 1 < _columns ? 2 : 1)];
                int belowBegin = 0, belowEnd = 0;
                if (row + 1 < _rows) {
                    belowBegin = _cellStart[Cell(std::max(column - 1, 0), row + 1)];
                    belowEnd = _cellStart[Cell(std::min(column + 1, _columns - 1), row + 1) + 1];
                }
                for (int i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i) {
                    for (int j = i + 1; j < rightEnd; ++j) visit(_binned[i], _binned[j]);
                    for (int j = belowBegin; j < belowEnd; ++j) visit(_binned[i], _binned[j]);
                }
            }
        }
    }

private:
    std::size_t Cell(int column, int row) const { return static_cast<std::size_t>(row * _columns + column); }
    int Column(float x) const;
    int Row(float z) const;
    int Index(float offset, int cells) const;

    float _cellSize = 1;
    glm::vec2 _origin{0};
    int _columns = 1, _rows = 1;
    std::vector<int> _cellStart;  // where each cell's points begin in _binned, row by row, and the end
    std::vector<int> _binned, _cellOf, _fill;
};

}  // namespace Platform
