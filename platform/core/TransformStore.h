#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace Platform {

// The poses of every transform in the process, one packed array per field, indexed by a handle that
// stays the same for the life of its transform. Freed handles are reused, so the arrays stay dense and
// a walk up a parent chain reads a few packed values instead of objects spread over the heap.
class TransformStore {
public:
    using Handle = std::uint32_t;
    static constexpr Handle NoParent = UINT32_MAX;

    static TransformStore& Instance();

    // A handle with the identity pose and no parent.
    Handle Add();
    void Remove(Handle handle);
    // Handles in use.
    std::size_t Count() const { return _parent.size() - _free.size(); }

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
    friend class Transform;
    TransformStore() = default;

    std::vector<glm::quat> _rotation;
    std::vector<glm::vec3> _position;
    std::vector<glm::vec3> _scale;
    std::vector<Handle> _parent;
    std::vector<std::uint64_t> _changedAt;  // the change count when the local pose last changed
    std::vector<std::uint32_t> _subtreeVersion;
    std::vector<Handle> _free;
};

}  // namespace Platform
