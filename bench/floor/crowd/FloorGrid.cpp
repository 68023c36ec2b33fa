#include "bench/floor/crowd/FloorGrid.h"

#include <algorithm>
#include <bit>

namespace {
// Cells stay within the integers however far out a centre lies: far centres share the edge cells, which
// costs tests but loses no pair.
constexpr float FarthestCell = 1 << 30;
}  // namespace

FloorGrid::Cell FloorGrid::CellOf(glm::vec3 centre, float perCell) {
    // Rounded down, without a call to the library's floor.
    auto index = [perCell](float along) {
        float cells = std::clamp(along * perCell, -FarthestCell, FarthestCell);
        auto whole = static_cast<std::int32_t>(cells);
        return whole - (cells < static_cast<float>(whole));
    };
    return {index(centre.x), index(centre.z)};
}

void FloorGrid::Build(std::span<const glm::vec3> centres, float cell) {
    auto buckets = std::bit_ceil(std::max<std::size_t>(2 * centres.size(), 16));
    _mask = static_cast<std::uint32_t>(buckets - 1);
    _cells.resize(centres.size());
    _buckets.resize(centres.size());
    _members.resize(centres.size());
    _starts.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        _cells[i] = CellOf(centres[i], 1 / cell);
        _buckets[i] = BucketOf(_cells[i]);
        ++_starts[_buckets[i]];
    }
    for (std::size_t b = 1; b <= buckets; ++b) _starts[b] += _starts[b - 1];
    // Each bucket's count summed up to where it ends, then filled from its end: its start is left where it
    // begins, and the members of a bucket come in the order of the centres.
    for (std::size_t i = centres.size(); i-- > 0;)
        _members[--_starts[_buckets[i]]] = static_cast<std::uint32_t>(i);
}
