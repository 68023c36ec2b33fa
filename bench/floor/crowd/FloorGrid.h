#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

// Centres binned on the ground (x, z) into square cells, through a hash of the cell to a table about twice
// as long as the centres, counted then filled: rebuilt from scratch each step with no allocation once it
// has seen its largest crowd.
class FloorGrid {
public:
    // Bins `centres` into cells `cell` wide (above 0).
    void Build(std::span<const glm::vec3> centres, float cell);

    // Calls visit(i, j) once for each unordered pair of centres in the same cell or in neighbouring ones
    // (every pair less than a cell apart is among them).
    template <class Visit>
    void ForEachNearPair(Visit visit) const {
        for (std::uint32_t i = 0; i < _cells.size(); ++i) {
            Cell cell = _cells[i];
            ForEachIn(cell, _buckets[i], [&](std::uint32_t j) {
                if (j > i) visit(i, j);
            });
            // Half the neighbours: the pair with the other half is visited from there.
            for (Cell next : {Cell{cell.x + 1, cell.z - 1}, Cell{cell.x + 1, cell.z},
                              Cell{cell.x + 1, cell.z + 1}, Cell{cell.x, cell.z + 1}}) {
                ForEachIn(next, BucketOf(next), [&](std::uint32_t j) { visit(i, j); });
            }
        }
    }

private:
    struct Cell {
        std::int32_t x, z;
        bool operator==(const Cell&) const = default;
    };
    // The cell of a centre, given cells per unit of length.
    static Cell CellOf(glm::vec3 centre, float perCell);
    std::uint32_t BucketOf(Cell cell) const {
        auto hash =
            static_cast<std::uint32_t>(cell.x) * 73856093u ^ static_cast<std::uint32_t>(cell.z) * 19349663u;
        return hash & _mask;
    }
    // The centres in `cell`, whose bucket is `bucket`, skipping those of other cells that share it.
    template <class Visit>
    void ForEachIn(Cell cell, std::uint32_t bucket, Visit visit) const {
        for (std::uint32_t k = _starts[bucket]; k < _starts[bucket + 1]; ++k) {
            std::uint32_t j = _members[k];
            if (_cells[j] == cell) visit(j);
        }
    }

    std::vector<Cell> _cells;             // by centre
    std::vector<std::uint32_t> _buckets;  // by centre
    std::vector<std::uint32_t> _starts;   // by bucket, and one past the last: where its members begin
    std::vector<std::uint32_t> _members;  // centres, bucket by bucket
    std::uint32_t _mask = 0;
};
