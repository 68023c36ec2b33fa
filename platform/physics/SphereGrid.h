#pragma once

#include <LinearMath/btVector3.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace Platform {

// Spheres in a broadphase of their own: a packed array of centres and radii, sorted into grid cells every
// step. Members are known by small integer ids (the physics world's slots). A cell is a cube a little wider
// than its members' diameters, so that two members that touch lie in the same or neighbouring cells.
// Spheres of very different sizes sit on levels whose cells double in size: a sphere looks only at the
// cells around its own, on its level and on the levels above. No pair is missed however far apart the
// spheres lie: beyond 262,000 cells from the origin along an axis they share the outermost cells.
class SphereGrid {
public:
    // Puts member `id` at `centre`, joining it to the grid when it was not a member. A sphere whose centre
    // or radius is not finite, or whose radius is negative, touches nothing and is near no segment.
    void Place(int id, glm::vec3 centre, float radius) {
        if (static_cast<std::size_t>(id) >= _slots.size()) Grow(id);
        _boundsKnown = false;
        Slot& slot = _slots[id];
        slot.centre = centre;
        slot.radius = radius;
        // A difference with itself is 0 for every finite value, and not a number otherwise.
        slot.member =
            radius >= 0 &&
            (centre.x - centre.x) + (centre.y - centre.y) + (centre.z - centre.z) + (radius - radius) == 0;
        if (slot.member && !slot.listed) Join(id);
        if (_sinceSortKnown && !slot.placedSinceSort) NotePlacedSinceSort(id);
    }
    void Remove(int id);

    // Sorts the members, as placed now, into their cells and returns every pair of them that touches
    // (their ids, in no particular order). Valid until the next call.
    const std::vector<std::pair<int, int>>& FindTouchingPairs();

    // Calls visit(id, centre, radius) for every member as the last FindTouchingPairs found it, in the order
    // of its cells (near members are near in the order).
    template <class Visit>
    void ForEachSortedMember(Visit visit) const {
        for (std::size_t i = 0; i < SortedCount(); ++i)
            visit(_entries[i].id, _entries[i].centre, _entries[i].radius);
    }

    // The box around every member as placed now; false when there is none. Kept until a member moves,
    // for the rays of one frame.
    bool Bounds(glm::vec3& low, glm::vec3& high) const;
    // Calls visit(id) for every member, as placed now, that the segment from `origin` along the unit
    // `direction`, `length` long, passes within its radius (give or take a hundredth, so that a ray test
    // on the member decides). The members the last FindTouchingPairs sorted are looked for in the cells
    // along the segment, in the order of their cells; those placed since come after them.
    template <class Visit>
    void ForEachNear(glm::vec3 origin, glm::vec3 direction, float length, Visit visit) const {
        auto near = [&](int id) {
            const Slot& slot = _slots[id];
            if (slot.member && Near(slot, origin, direction, length)) visit(id);
        };
        if (!_sinceSortKnown || !FindRunsNear(origin, direction, length)) return ForEachListed(near);
        for (auto [begin, end] : _runs) {
            for (std::size_t i = begin; i < end; ++i) {
                int id = _entries[i].id;
                if (!_slots[id].placedSinceSort) near(id);
            }
        }
        for (int id : _placedSinceSort) near(id);
    }

    // Whether two spheres touch or overlap: the test the collision step makes for every pair of spheres,
    // on Bullet's own vector arithmetic so that both broadphases agree to the bit.
    static bool Touch(const btVector3& a, btScalar radiusA, const btVector3& b, btScalar radiusB);

private:
    // The level and the cell's x, y and z, in fields of 6, 19, 19 and 19 bits: in the order of keys, the
    // cells of one level by x, then y, then z.
    using Key = std::uint64_t;
    struct Entry {
        Key key;
        glm::vec3 centre;
        float radius;
        int id;
    };
    struct Slot {
        glm::vec3 centre{0};
        float radius = 0;
        bool member = false;
        bool listed = false;           // in _entries or _joined
        bool placedSinceSort = false;  // in _placedSinceSort
    };
    // The members of one level: a run of _entries, with the cell size and the box around them.
    struct Level {
        int level;
        std::size_t begin, end;
        double inverseCell;
        glm::vec3 low, high;
    };

    // _entries ends with an entry whose key comes after every cell's once the members are sorted, so that
    // the scans along the order need no bounds.
    std::size_t SortedCount() const { return _entries.empty() ? 0 : _entries.size() - 1; }
    template <class Visit>
    void ForEachListed(Visit visit) const {
        for (std::size_t i = 0; i < SortedCount(); ++i) visit(_entries[i].id);
        for (int id : _joined) visit(id);
    }
    // In doubles: the squares of large floats overflow a float.
    static bool Near(const Slot& slot, glm::vec3 origin, glm::vec3 direction, float length) {
        glm::dvec3 toCentre = glm::dvec3(slot.centre) - glm::dvec3(origin);
        double along = std::clamp(glm::dot(toCentre, glm::dvec3(direction)), 0.0, double(length));
        glm::dvec3 apart = toCentre - glm::dvec3(direction) * along;
        double reach = slot.radius * 1.01 + 0.01;
        return glm::dot(apart, apart) <= reach * reach;
    }
    [[gnu::noinline]] void Grow(int id);
    void Join(int id);
    void NotePlacedSinceSort(int id);
    // What a ray needs of a level: the box of its centres, in coordinates and in cells, and how far from a
    // centre a segment may pass to be near its member (before the slack for the segment's length).
    struct LevelBox {
        double low[3], high[3];
        std::uint64_t lowest[3], highest[3];
        double inverseCell, cell, reach;
    };
    struct Walk;  // a segment through the cells
    // The runs of sorted entries (into _runs) that hold every sorted member near the segment, as the
    // cells it passes through; false when the segment is not finite.
    bool FindRunsNear(glm::vec3 origin, glm::vec3 direction, float length) const;
    void FindLevelBoxes() const;
    void RunsAlong(const Level& level, const LevelBox& box, const Walk& walk, double low, double high) const;

    void Gather();
    void AssignCells();
    void SortByCell();
    void FindLevels();
    void PairsWithin(const Level& level);
    void PairsAcross(const Level& lower, const Level& upper);
    // Tests `entry` against the sorted members from `from` on, up to the cell `last`. Most rows hold no
    // member: the first comparison stays in the caller's loop.
    void ScanRow(const Entry* entries, const Entry& entry, std::size_t from, Key last) {
        if (entries[from].key <= last) TestRow(entries, entry, from, last);
    }
    [[gnu::noinline]] void TestRow(const Entry* entries, const Entry& entry, std::size_t from, Key last);

    std::vector<Slot> _slots;  // by id
    std::vector<int> _joined;  // members since the last sort, not yet in _entries
    std::vector<Entry> _entries;
    std::vector<Level> _levels;
    std::vector<std::pair<int, int>> _pairs;
    // Every member placed since the last sort, while there are few enough of them to list (a step places
    // the moving crowd before it sorts); a ray past that many looks at every member.
    std::vector<int> _placedSinceSort;
    bool _sinceSortKnown = true;
    // For rays: each level's box, found at the first ray after a sort, and the runs of entries a ray
    // looks at.
    mutable std::vector<LevelBox> _levelBoxes;
    mutable bool _levelBoxesKnown = false;
    mutable std::vector<std::pair<std::size_t, std::size_t>> _runs;
    float _smallestRadius = 0, _largestRadius = 0;  // of the members
    double _smallestCell = 0;                       // of level 0
    mutable bool _boundsKnown = false;
    mutable glm::vec3 _low{0}, _high{0};
};

}  // namespace Platform
