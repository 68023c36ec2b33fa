#include "platform/physics/SphereGrid.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
// A cell is this much wider than the diameter it holds: the float test of a pair may pass a few units in
// the last place beyond the sum of the radii, and the cell of a point is computed with rounding too.
constexpr double CellSlack = 1 + 1.0 / 1024;
// Keeps a sphere of no radius from asking for cells that no coordinate fits in.
constexpr double SmallestCell = 1e-6;
// Cells are counted within these bounds, so that a neighbour's number never overflows; spheres beyond
// them share the outermost cells, which keeps every pair that touches in neighbouring cells.
constexpr double CellLimit = 1 << 30;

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

int CellOf(float coordinate, double inverseCell) {
    return static_cast<int>(std::clamp(std::floor(coordinate * inverseCell), -CellLimit, CellLimit));
}

glm::ivec3 CellsOf(glm::vec3 point, double inverseCell) {
    return {CellOf(point.x, inverseCell), CellOf(point.y, inverseCell), CellOf(point.z, inverseCell)};
}

std::uint64_t Biased(int cell) {
    return static_cast<std::uint32_t>(cell) + 0x80000000u;
}

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
}  // namespace

bool SphereGrid::Touch(const btVector3& a, btScalar radiusA, const btVector3& b, btScalar radiusB) {
    btVector3 reachA(radiusA, radiusA, radiusA), reachB(radiusB, radiusB, radiusB);
    if (!TestAabbAgainstAabb2(a - reachA, a + reachA, b - reachB, b + reachB)) return false;
    return (a - b).length() - (radiusA + radiusB) <= 0;
}

void SphereGrid::Place(int id, glm::vec3 centre, float radius) {
    bool finite = std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z);
    if (!finite || !(radius >= 0) || !std::isfinite(radius)) return Remove(id);
    if (static_cast<std::size_t>(id) >= _slots.size()) _slots.resize(id + 1);
    Slot& slot = _slots[id];
    slot.centre = centre;
    slot.radius = radius;
    slot.member = true;
    if (slot.listed) return;
    slot.listed = true;
    _joined.push_back(id);
}

void SphereGrid::Remove(int id) {
    if (static_cast<std::size_t>(id) < _slots.size()) _slots[id].member = false;
}

const std::vector<std::pair<int, int>>& SphereGrid::FindTouchingPairs() {
    _pairs.clear();
    Gather();
    AssignCells();
    SortByCell();
    FindLevels();
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        PairsWithin(_levels[i]);
        for (std::size_t j = i + 1; j < _levels.size(); ++j) PairsAcross(_levels[i], _levels[j]);
    }
    return _pairs;
}

bool SphereGrid::Bounds(glm::vec3& low, glm::vec3& high) const {
    bool found = false;
    ForEachListed([&](int id) {
        const Slot& slot = _slots[id];
        if (!slot.member) return;
        glm::vec3 slotLow = slot.centre - slot.radius, slotHigh = slot.centre + slot.radius;
        low = found ? glm::min(low, slotLow) : slotLow;
        high = found ? glm::max(high, slotHigh) : slotHigh;
        found = true;
    });
    return found;
}

bool SphereGrid::Near(const Slot& slot, glm::vec3 origin, glm::vec3 direction, float length) {
    glm::vec3 toCentre = slot.centre - origin;
    float along = std::clamp(glm::dot(toCentre, direction), 0.0f, length);
    glm::vec3 apart = toCentre - direction * along;
    float reach = slot.radius * 1.01f + 0.01f;
    return glm::dot(apart, apart) <= reach * reach;
}

// The members in the order the last step sorted them, with their places now, then the newcomers; those
// that left are dropped.
void SphereGrid::Gather() {
    std::size_t kept = 0;
    auto keep = [&](int id) {
        Slot& slot = _slots[id];
        slot.listed = slot.member;
        if (slot.member) _entries[kept++] = {{}, slot.centre, slot.radius, id};
    };
    for (std::size_t i = 0, count = _entries.size(); i < count; ++i) keep(_entries[i].id);
    _entries.resize(kept);
    for (int id : _joined) {
        if (_slots[id].member) _entries.push_back({{}, _slots[id].centre, _slots[id].radius, id});
        _slots[id].listed = _slots[id].member;
    }
    _joined.clear();
}

// The smallest cell is the smallest member's; every other member goes to the first level whose cells are
// at least its own size, so that its cells are less than twice its diameter.
void SphereGrid::AssignCells() {
    _smallestCell = CellLimit;
    for (const Entry& entry : _entries) _smallestCell = std::min(_smallestCell, CellFor(entry.radius));
    int levelOfInverse = -1;
    double inverseCell = 0;
    for (Entry& entry : _entries) {
        int level = LevelFor(CellFor(entry.radius), _smallestCell);
        if (level != levelOfInverse) {
            levelOfInverse = level;
            inverseCell = 1 / std::ldexp(_smallestCell, level);
        }
        entry.key = KeyOf(level, CellsOf(entry.centre, inverseCell));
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

void SphereGrid::FindLevels() {
    _levels.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& entry = _entries[i];
        int level = static_cast<int>(entry.key.high >> 32);
        glm::vec3 low = entry.centre - entry.radius, high = entry.centre + entry.radius;
        if (_levels.empty() || _levels.back().level != level) {
            _levels.push_back({level, i, i, 1 / std::ldexp(_smallestCell, level), low, high});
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
    constexpr int Rows[4][2] = {{0, 1}, {1, -1}, {1, 0}, {1, 1}};
    std::size_t cursors[4] = {level.begin, level.begin, level.begin, level.begin};
    for (std::size_t i = level.begin; i < level.end; ++i) {
        const Entry& entry = _entries[i];
        ScanRow(entry, i + 1, level.end, Shifted(entry.key, 0, 0, 1));
        for (int row = 0; row < 4; ++row) {
            Key first = Shifted(entry.key, Rows[row][0], Rows[row][1], -1);
            std::size_t& cursor = cursors[row];
            while (cursor < level.end && _entries[cursor].key < first) ++cursor;
            ScanRow(entry, cursor, level.end, Shifted(first, 0, 0, 2));
        }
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
        glm::ivec3 cell = CellsOf(entry.centre, upper.inverseCell);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                Key first = KeyOf(upper.level, cell + glm::ivec3(dx, dy, -1));
                auto from = std::lower_bound(
                    begin, end, first, [](const Entry& candidate, Key key) { return candidate.key < key; });
                ScanRow(entry, static_cast<std::size_t>(from - _entries.begin()), upper.end,
                        Shifted(first, 0, 0, 2));
            }
        }
    }
}

void SphereGrid::ScanRow(const Entry& entry, std::size_t from, std::size_t end, Key last) {
    for (std::size_t j = from; j < end && _entries[j].key <= last; ++j) {
        const Entry& other = _entries[j];
        if (Touch(ToBullet(entry.centre), entry.radius, ToBullet(other.centre), other.radius)) {
            _pairs.emplace_back(entry.id, other.id);
        }
    }
}

SphereGrid::Key SphereGrid::KeyOf(int level, glm::ivec3 cell) {
    return {(static_cast<std::uint64_t>(level) << 32) | Biased(cell.x),
            (Biased(cell.y) << 32) | Biased(cell.z)};
}

// Cell numbers stay well inside their 32 bits, so each one moves without carrying into the next.
SphereGrid::Key SphereGrid::Shifted(Key key, int dx, int dy, int dz) {
    return {key.high + static_cast<std::uint64_t>(dx),
            key.low + (static_cast<std::uint64_t>(dy) << 32) + static_cast<std::uint64_t>(dz)};
}

}  // namespace Platform
