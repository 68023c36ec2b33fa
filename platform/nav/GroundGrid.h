#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

// Square cells over the ground that list the points standing in each, so that the points near one point
// are found in its cell and the eight around it. The grid covers the points as they stood when built; a
// point beyond it counts in the nearest edge cell. It keeps to about two cells per point (wider cells for
// a sparse spread), so that one straggler far out costs no memory.
class GroundGrid {
public:
    // Bins `points` (ground x and z) into cells at least `smallestCell` wide.
    void Build(std::span<const glm::vec2> points, float smallestCell);

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    // The indices of the points binned in a cell, in ascending order.
    std::span<const int> Cell(int column, int row) const;

private:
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
