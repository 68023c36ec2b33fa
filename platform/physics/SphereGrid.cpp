#include "platform/physics/SphereGrid.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {
namespace {
// A cell is this much wider than the diameter it holds: the float test of a pair may pass a few units in
// the last place beyond the sum of the radii, and the cell of a point is computed with rounding too.
constexpr double CellSlack = 1 + 1.0 / 1024;
// Keeps a sphere of no radius from asking for cells that no coordinate fits in.
constexpr double SmallestCell = 1e-6;
// At most this many levels: spheres smaller than the largest's cell halved that often share the lowest
// level, in cells wider than they need.
constexpr int LevelCount = 40;
// A cell's number along an axis takes 19 bits, offset by CellOffset, and stays within CellLimit of 0 so
// that a neighbour's number fits too. Spheres beyond share the outermost cells, which keeps every pair
// that touches in neighbouring cells.
constexpr int CellBits = 19;
constexpr int CellOffset = 1 << (CellBits - 1);
constexpr double CellLimit = CellOffset - 2;

double CellFor(float radius) {
    return std::max(2.0 * radius * CellSlack, SmallestCell);
}

// The level whose cells, `smallest` doubled `level` times, are at least `cell` wide.
int LevelFor(double cell, double smallest) {
    if (!(cell > smallest)) return 0;
    int level = std::ilogb(cell / smallest);
    if (std::ldexp(smallest, level) < cell) ++level;
    return level;
}

// The floor of the coordinate in cells, by truncation: the C library's floor is a call.
std::uint64_t CellOf(double coordinate, double inverseCell) {
    double cell = std::clamp(coordinate * inverseCell, -CellLimit, CellLimit);
    int whole = static_cast<int>(cell);
    return static_cast<std::uint64_t>(whole - (cell < whole) + CellOffset);
}

std::uint64_t KeyOfCell(int level, std::uint64_t x, std::uint64_t y, std::uint64_t z) {
    return (static_cast<std::uint64_t>(level) << (3 * CellBits)) | (x << (2 * CellBits)) | (y << CellBits) |
           z;
}

std::uint64_t KeyOf(int level, glm::vec3 point, double inverseCell) {
    return KeyOfCell(level, CellOf(point.x, inverseCell), CellOf(point.y, inverseCell),
                     CellOf(point.z, inverseCell));
}

// The key of the cell dx, dy, dz away. Cell numbers stay inside their fields, so none carries into the
// next.
std::uint64_t Shifted(std::uint64_t key, int dx, int dy, int dz) {
    auto step = [](int cells, int shift) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(cells) << shift);
    };
    return key + step(dx, 2 * CellBits) + step(dy, CellBits) + step(dz, 0);
}

int LevelOf(std::uint64_t key) {
    return static_cast<int>(key >> (3 * CellBits));
}

constexpr std::uint64_t AfterEveryCell = ~std::uint64_t{0};

// Past this many members placed since the last sort, a ray looks at every member.
constexpr std::size_t MostPlacedSinceSort = 64;

}  // namespace

namespace {
inline bool SpheresTouch(const btVector3& a, btScalar radiusA, const btVector3& b, btScalar radiusB) {
    btVector3 reachA(radiusA, radiusA, radiusA), reachB(radiusB, radiusB, radiusB);
    if (!TestAabbAgainstAabb2(a - reachA, a + reachA, b - reachB, b + reachB)) return false;
    return (a - b).length() - (radiusA + radiusB) <= 0;
}
}  // namespace

bool SphereGrid::Touch(const btVector3& a, btScalar radiusA, const btVector3& b, btScalar radiusB) {
    return SpheresTouch(a, radiusA, b, radiusB);
}

void SphereGrid::Grow(int id) {
    _slots.resize(static_cast<std::size_t>(id) + 1);
}

void SphereGrid::Join(int id) {
    _slots[id].listed = true;
    _joined.push_back(id);
}

void SphereGrid::NotePlacedSinceSort(int id) {
    if (_placedSinceSort.size() == MostPlacedSinceSort) {
        _sinceSortKnown = false;
        return;
    }
    _slots[id].placedSinceSort = true;
    _placedSinceSort.push_back(id);
}

void SphereGrid::Remove(int id) {
    if (static_cast<std::size_t>(id) >= _slots.size()) return;
    _slots[id].member = false;
    _boundsKnown = false;
}

const std::vector<std::pair<int, int>>& SphereGrid::FindTouchingPairs() {
    _pairs.clear();
    for (int id : _placedSinceSort) _slots[id].placedSinceSort = false;
    _placedSinceSort.clear();
    _sinceSortKnown = true;
    _levelBoxesKnown = false;
    Gather();
    AssignCells();
    SortByCell();
    _entries.push_back({AfterEveryCell, glm::vec3(0), 0, -1});
    FindLevels();
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        PairsWithin(_levels[i]);
        for (std::size_t j = i + 1; j < _levels.size(); ++j) PairsAcross(_levels[i], _levels[j]);
    }
    return _pairs;
}

bool SphereGrid::Bounds(glm::vec3& low, glm::vec3& high) const {
    if (!_boundsKnown) {
        _low = glm::vec3(std::numeric_limits<float>::infinity());
        _high = -_low;
        ForEachListed([&](int id) {
            const Slot& slot = _slots[id];
            if (!slot.member) return;
            _low = glm::min(_low, slot.centre - slot.radius);
            _high = glm::max(_high, slot.centre + slot.radius);
        });
        _boundsKnown = true;
    }
    low = _low;
    high = _high;
    return low.x <= high.x;
}

// The points from + step * t of a segment, for t in a span, in doubles, against the cells of one level.
struct SphereGrid::Walk {
    struct Span {
        double low, high;
        bool Empty() const { return !(low <= high); }
    };

    double from[3], step[3], inverseStep[3];
    double reach = 0;

    Walk(glm::vec3 origin, glm::vec3 direction)
        : from{origin.x, origin.y, origin.z}, step{direction.x, direction.y, direction.z} {
        for (int axis = 0; axis < 3; ++axis) inverseStep[axis] = 1 / step[axis];
    }
    // The part of `span` where the coordinate along `axis` lies within [low, high].
    Span Within(Span span, int axis, double low, double high) const {
        if (step[axis] == 0) return from[axis] >= low && from[axis] <= high ? span : Span{1, 0};
        double a = (low - from[axis]) * inverseStep[axis], b = (high - from[axis]) * inverseStep[axis];
        if (step[axis] < 0) std::swap(a, b);
        return {std::max(span.low, a), std::min(span.high, b)};
    }
    // The part of `span` within reach of the cell along `axis`; the outermost cells hold everything beyond
    // them.
    Span WithinCell(Span span, int axis, std::uint64_t number, double cell) const {
        constexpr double Infinity = std::numeric_limits<double>::infinity();
        auto offset = static_cast<double>(static_cast<std::int64_t>(number) - CellOffset);
        double low = offset <= -CellLimit ? -Infinity : offset * cell - reach;
        double high = offset >= CellLimit ? Infinity : (offset + 1) * cell + reach;
        return Within(span, axis, low, high);
    }
    // The cells along `axis` of the coordinates the segment takes on `span`, give or take reach, among
    // those of the level's centres.
    std::pair<std::uint64_t, std::uint64_t> Cells(Span span, int axis, const LevelBox& box) const {
        double a = from[axis] + step[axis] * span.low, b = from[axis] + step[axis] * span.high;
        return {std::max(box.lowest[axis], CellOf(std::min(a, b) - reach, box.inverseCell)),
                std::min(box.highest[axis], CellOf(std::max(a, b) + reach, box.inverseCell))};
    }
};

// A level's members are no wider than half its cells, so a member near the segment has its centre in a
// cell that the segment passes within half a cell and a little of; the slack also covers the rounding of
// the test that decides. Each level is walked along the part of the segment near the box of its centres.
bool SphereGrid::FindRunsNear(glm::vec3 origin, glm::vec3 direction, float length) const {
    _runs.clear();
    if (!std::isfinite(origin.x + origin.y + origin.z + direction.x + direction.y + direction.z + length))
        return false;
    if (!_levelBoxesKnown) FindLevelBoxes();
    Walk walk(origin, direction);
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        const LevelBox& box = _levelBoxes[i];
        walk.reach = box.reach + 1e-5 * length;
        Walk::Span near{0, length};
        for (int axis = 0; axis < 3; ++axis)
            near = walk.Within(near, axis, box.low[axis] - walk.reach, box.high[axis] + walk.reach);
        if (!near.Empty()) RunsAlong(_levels[i], box, walk, near.low, near.high);
    }
    return true;
}

void SphereGrid::FindLevelBoxes() const {
    _levelBoxes.clear();
    for (const Level& level : _levels) {
        glm::vec3 low = _entries[level.begin].centre, high = low;
        for (std::size_t i = level.begin; i < level.end; ++i) {
            low = glm::min(low, _entries[i].centre);
            high = glm::max(high, _entries[i].centre);
        }
        LevelBox& box = _levelBoxes.emplace_back();
        box.inverseCell = level.inverseCell;
        box.cell = 1 / level.inverseCell;
        box.reach = 0.51 * box.cell + 0.011 + 1e-5 * box.cell;
        for (int axis = 0; axis < 3; ++axis) {
            box.low[axis] = low[axis];
            box.high[axis] = high[axis];
            box.lowest[axis] = CellOf(low[axis], level.inverseCell);
            box.highest[axis] = CellOf(high[axis], level.inverseCell);
        }
    }
    _levelBoxesKnown = true;
}

// The rows of cells along z that hold the centres the segment passes within reach of: for each cell along
// x, the rows of the cells along y and z the segment crosses there. In the order of their keys, so that a
// cursor that only moves on finds each row's members. A level whose cells are smaller than the reach, or
// that the segment crosses in more rows than it has members, is taken whole.
void SphereGrid::RunsAlong(const Level& level, const LevelBox& box, const Walk& walk, double low,
                           double high) const {
    Walk::Span segment{low, high};
    auto [lowX, highX] = walk.Cells(segment, 0, box);
    auto [lowY, highY] = walk.Cells(segment, 1, box);
    double rows = (static_cast<double>(highX) - static_cast<double>(lowX) + 1) *
                  (static_cast<double>(highY) - static_cast<double>(lowY) + 1);
    if (walk.reach > box.cell || rows > 2.0 * static_cast<double>(level.end - level.begin) + 64) {
        _runs.emplace_back(level.begin, level.end);
        return;
    }
    const Entry* entries = _entries.data();
    std::size_t cursor = level.begin;
    for (std::uint64_t x = lowX; x <= highX; ++x) {
        // With one cell along x the slab is the segment's own.
        Walk::Span inX = lowX == highX ? segment : walk.WithinCell(segment, 0, x, box.cell);
        if (inX.Empty()) continue;
        auto [fromY, toY] = lowX == highX ? std::pair{lowY, highY} : walk.Cells(inX, 1, box);
        auto [fromZ, toZ] = walk.Cells(inX, 2, box);
        for (std::uint64_t y = fromY; y <= toY && fromZ <= toZ; ++y) {
            Key first = KeyOfCell(level.level, x, y, fromZ), last = KeyOfCell(level.level, x, y, toZ);
            cursor = static_cast<std::size_t>(
                std::lower_bound(entries + cursor, entries + level.end, first,
                                 [](const Entry& entry, Key key) { return entry.key < key; }) -
                entries);
            std::size_t end = cursor;
            while (entries[end].key <= last) ++end;
            if (end > cursor) _runs.emplace_back(cursor, end);
            cursor = end;
        }
    }
}

// The members in the order the last step sorted them, with their places now, then the newcomers; those
// that left are dropped. Notes the smallest and the largest radius on the way.
void SphereGrid::Gather() {
    std::size_t sorted = SortedCount(), kept = 0;
    _smallestRadius = std::numeric_limits<float>::infinity();
    _largestRadius = 0;
    auto keep = [&](int id) {
        Slot& slot = _slots[id];
        slot.listed = slot.member;
        if (!slot.member) return;
        _smallestRadius = std::min(_smallestRadius, slot.radius);
        _largestRadius = std::max(_largestRadius, slot.radius);
        Entry entry{0, slot.centre, slot.radius, id};
        if (kept < _entries.size()) {
            _entries[kept] = entry;
        } else {
            _entries.push_back(entry);
        }
        ++kept;
    };
    for (std::size_t i = 0; i < sorted; ++i) keep(_entries[i].id);
    _entries.resize(kept);
    for (int id : _joined) keep(id);
    _joined.clear();
}

// The lowest level's cells are the smallest member's, unless that would make more levels than
// LevelCount; every member goes to the first level whose cells are at least its own size.
void SphereGrid::AssignCells() {
    _smallestCell = std::max(CellFor(_smallestRadius), std::ldexp(CellFor(_largestRadius), -LevelCount));
    // Members of one kind come in runs of one radius: the level is worked out once per run.
    float radiusOfLevel = -1;
    int level = 0;
    double inverseCell = 0;
    for (Entry& entry : _entries) {
        if (entry.radius != radiusOfLevel) {
            radiusOfLevel = entry.radius;
            level = LevelFor(CellFor(entry.radius), _smallestCell);
            inverseCell = 1 / std::ldexp(_smallestCell, level);
        }
        entry.key = KeyOf(level, entry.centre, inverseCell);
    }
}

// Members move little between steps, so the last step's order is nearly sorted and an insertion sort is
// about one pass over it. Past a budget of moves (a scene loaded, a crowd placed anew) a full sort takes
// over.
void SphereGrid::SortByCell() {
    std::size_t budget = 4 * _entries.size() + 64, moves = 0;
    for (std::size_t i = 1; i < _entries.size(); ++i) {
        if (!(_entries[i].key < _entries[i - 1].key)) continue;
        Entry moving = _entries[i];
        std::size_t j = i;
        for (; j > 0 && moving.key < _entries[j - 1].key; --j) _entries[j] = _entries[j - 1];
        _entries[j] = moving;
        moves += i - j;
        if (moves > budget) {
            std::sort(_entries.begin(), _entries.end(),
                      [](const Entry& a, const Entry& b) { return a.key < b.key; });
            return;
        }
    }
}

// The runs of members by level. The box around a level's members only serves the levels below it.
void SphereGrid::FindLevels() {
    _levels.clear();
    std::size_t count = SortedCount();
    if (count == 0) return;
    auto levelOf = [&](std::size_t i) { return LevelOf(_entries[i].key); };
    auto inverseCell = [&](int level) { return 1 / std::ldexp(_smallestCell, level); };
    if (levelOf(0) == levelOf(count - 1)) {
        _levels.push_back({levelOf(0), 0, count, inverseCell(levelOf(0)), glm::vec3(0), glm::vec3(0)});
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = _entries[i];
        glm::vec3 low = entry.centre - entry.radius, high = entry.centre + entry.radius;
        if (_levels.empty() || _levels.back().level != levelOf(i)) {
            _levels.push_back({levelOf(i), i, i, inverseCell(levelOf(i)), low, high});
        }
        Level& last = _levels.back();
        last.end = i + 1;
        last.low = glm::min(last.low, low);
        last.high = glm::max(last.high, high);
    }
}

// Each pair of neighbouring cells is visited once, from the cell that comes first in the order of keys
// (x, then y, then z): a member looks at the rest of its own cell and the next one along z, at the three
// cells along z of the row at y + 1, and at those of the three rows at x + 1. The rows' first cells only
// grow with the member's key, so each row's start is found by a cursor that only moves on.
void SphereGrid::PairsWithin(const Level& level) {
    const Entry* entries = _entries.data();
    std::size_t up = level.begin, rightDown = level.begin, right = level.begin, rightUp = level.begin;
    auto scanFrom = [&](std::size_t& cursor, const Entry& entry, int dx, int dy) {
        Key first = Shifted(entry.key, dx, dy, -1);
        while (entries[cursor].key < first) ++cursor;
        ScanRow(entries, entry, cursor, first + 2);
    };
    for (std::size_t i = level.begin; i < level.end; ++i) {
        const Entry& entry = entries[i];
        ScanRow(entries, entry, i + 1, entry.key + 1);
        scanFrom(up, entry, 0, 1);
        scanFrom(rightDown, entry, 1, -1);
        scanFrom(right, entry, 1, 0);
        scanFrom(rightUp, entry, 1, 1);
    }
}

// A member of a lower level looks at the 27 cells around its centre on the upper level, whose cells are
// wide enough for both.
void SphereGrid::PairsAcross(const Level& lower, const Level& upper) {
    auto begin = _entries.begin() + static_cast<std::ptrdiff_t>(upper.begin);
    auto end = _entries.begin() + static_cast<std::ptrdiff_t>(upper.end);
    for (std::size_t i = lower.begin; i < lower.end; ++i) {
        const Entry& entry = _entries[i];
        if (glm::any(glm::greaterThan(entry.centre - entry.radius, upper.high)) ||
            glm::any(glm::lessThan(entry.centre + entry.radius, upper.low))) {
            continue;
        }
        Key centre = KeyOf(upper.level, entry.centre, upper.inverseCell);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                Key first = Shifted(centre, dx, dy, -1);
                auto from = std::lower_bound(
                    begin, end, first, [](const Entry& candidate, Key key) { return candidate.key < key; });
                ScanRow(_entries.data(), entry, static_cast<std::size_t>(from - _entries.begin()), first + 2);
            }
        }
    }
}

void SphereGrid::TestRow(const Entry* entries, const Entry& entry, std::size_t from, Key last) {
    btVector3 centre(entry.centre.x, entry.centre.y, entry.centre.z);
    for (std::size_t j = from; entries[j].key <= last; ++j) {
        const Entry& other = entries[j];
        if (SpheresTouch(centre, entry.radius, {other.centre.x, other.centre.y, other.centre.z},
                         other.radius)) {
            _pairs.emplace_back(entry.id, other.id);
        }
    }
}

}  // namespace Platform
