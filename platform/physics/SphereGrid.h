#pragma once

#include <LinearMath/btVector3.h>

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
// spheres lie: beyond a billion cells from the origin they share the outermost cells.
class SphereGrid {
public:
    // Puts member `id` at `centre`, joining it to the grid when it was not a member. A sphere whose centre
    // or radius is not finite, or whose radius is negative, touches nothing and is near no segment.
    void Place(int id, glm::vec3 centre, float radius);
    void Remove(int id);

    // Sorts the members, as placed now, into their cells and returns every pair of them that touches
    // (their ids, in no particular order). Valid until the next call.
    const std::vector<std::pair<int, int>>& FindTouchingPairs();

    // Calls visit(id, centre, radius) for every member as the last FindTouchingPairs found it, in the order
    // of its cells (near members are near in the order).
    template <class Visit>
    void ForEachSortedMember(Visit visit) const {
        for (const Entry& entry : _entries) visit(entry.id, entry.centre, entry.radius);
    }

    // The box around every member as placed now; false when there is none.
    bool Bounds(glm::vec3& low, glm::vec3& high) const;
    // Calls visit(id) for every member, as placed now, that the segment from `origin` along the unit
    // `direction`, `length` long, passes within its radius (give or take a hundredth, so that a ray test
    // on the member decides).
    template <class Visit>
    void ForEachNear(glm::vec3 origin, glm::vec3 direction, float length, Visit visit) const {
        ForEachListed([&](int id) {
            const Slot& slot = _slots[id];
            if (slot.member && Near(slot, origin, direction, length)) visit(id);
        });
    }

    // Whether two spheres touch or overlap: the test the collision step makes for every pair of spheres,
    // on Bullet's own vector arithmetic so that both broadphases agree to the bit.
    static bool Touch(const btVector3& a, btScalar radiusA, const btVector3& b, btScalar radiusB);

private:
    struct Key {
        std::uint64_t high;  // level, cell x
        std::uint64_t low;   // cell y, cell z
        auto operator<=>(const Key&) const = default;
    };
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
        bool listed = false;  // in _entries or _joined
    };
    // The members of one level: a run of _entries, with the cell size and the box around them.
    struct Level {
        int level;
        std::size_t begin, end;
        double inverseCell;
        glm::vec3 low, high;
    };

    template <class Visit>
    void ForEachListed(Visit visit) const {
        for (const Entry& entry : _entries) visit(entry.id);
        for (int id : _joined) visit(id);
    }
    static bool Near(const Slot& slot, glm::vec3 origin, glm::vec3 direction, float length);

    void Gather();
    void AssignCells();
    void SortByCell();
    void FindLevels();
    void PairsWithin(const Level& level);
    void PairsAcross(const Level& lower, const Level& upper);
    // Tests `entry` against the members from `from` on, up to the cell `last`.
    void ScanRow(const Entry& entry, std::size_t from, std::size_t end, Key last);
    static Key KeyOf(int level, glm::ivec3 cell);
    static Key Shifted(Key key, int dx, int dy, int dz);

    std::vector<Slot> _slots;  // by id
    std::vector<int> _joined;  // members since the last sort, not yet in _entries
    std::vector<Entry> _entries;
    std::vector<Level> _levels;
    std::vector<std::pair<int, int>> _pairs;
    double _smallestCell = 0;  // the cell of level 0
};

}  // namespace Platform
