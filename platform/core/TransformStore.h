#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace Platform {

// The poses of every transform in the process, in one packed array indexed by a handle that stays the
// same for the life of its transform. Freed handles are reused, so the array stays dense: the transforms
// of a hierarchy made together lie together, and a walk up a parent chain reads a few packed records
// instead of objects spread over the heap.
class TransformStore {
public:
    using Handle = std::uint32_t;
    static constexpr Handle NoParent = UINT32_MAX;

    // What one transform keeps: one cache line, so that a write of a pose and its date touches one.
    struct alignas(64) Pose {
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 position{0};
        glm::vec3 scale{1};
        std::uint64_t changedAt = 0;  // the change count when the local pose last changed
        Handle parent = NoParent;
        std::uint32_t subtreeVersion = 0;
    };

    // Inline and without a guard: every read of a pose goes through it.
    static TransformStore& Instance();

    // A handle with the identity pose and no parent.
    Handle Add();
    void Remove(Handle handle);
    Pose& operator[](Handle handle) { return _poses[handle]; }
    const Pose& operator[](Handle handle) const { return _poses[handle]; }

    glm::mat4 LocalMatrix(Handle handle) const;
    // Computed up the parent chain, child first, as each frame reads them (nothing is cached).
    glm::mat4 LocalToWorld(Handle handle) const;
    glm::quat WorldRotation(Handle handle) const;
    glm::vec3 WorldScale(Handle handle) const;
    // Whether `handle` or an ancestor changed after the change count was `count`.
    bool ChangedSince(Handle handle, std::uint64_t count) const;
    // Counts a change below `handle` on it and every ancestor.
    void TouchSubtree(Handle handle);

private:
    TransformStore() = default;

    union Forever;
    static Forever _forever;

    std::vector<Pose> _poses;
    std::vector<Handle> _free;
};

// Never destroyed: objects held by statics may release their transforms after the end of main.
union TransformStore::Forever {
    TransformStore store;
    Forever() : store() {}
    ~Forever() {}
};

inline TransformStore& TransformStore::Instance() {
    return _forever.store;
}

}  // namespace Platform
