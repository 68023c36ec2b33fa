#pragma once

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TransformStore.h"

namespace Platform {

class SceneObject;

// Position, rotation and scale of a scene object, local to its parent. Axes: x right, y up, z forward;
// Forward() is the object's +z. World values are computed from the parent chain on demand. A transform
// is part of its object; its local values live in the TransformStore, so that a system that poses many
// transforms (through TransformHandles) writes packed arrays, not the objects around them.
class Transform {
public:
    explicit Transform(SceneObject& object) : _slot(TransformStore::Take(*this)), _object(object) {}
    ~Transform() { TransformStore::Give(_slot); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return _object; }
    Ref<Transform> Self() const;

    // A setter given the value the transform already has leaves it undated: layout and standing soldiers
    // set what they had every frame, and whatever follows transforms (colliders, cached matrices) would
    // take each such write for a move.
    glm::vec3 LocalPosition() const { return _slot.Position(); }
    void SetLocalPosition(glm::vec3 position) { Set(_slot.Position(), position); }
    glm::quat LocalRotation() const { return _slot.Rotation(); }
    void SetLocalRotation(glm::quat rotation) { Set(_slot.Rotation(), rotation); }
    glm::vec3 LocalScale() const { return _slot.Scale(); }
    void SetLocalScale(glm::vec3 scale) { Set(_slot.Scale(), scale); }
    // Local rotation as Euler angles in degrees (x, then y, then z), as the scene files write them.
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    // The world scale along the object's own axes (exact without shear).
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;

    // The object's own axes in world space.
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Moves along the object's own axes (local space).
    void Translate(glm::vec3 localDelta);
    // Turns the object so that Forward() points at `target`, with `worldUp` as the up hint.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    Ref<Transform> Parent() const { return _parent; }
    // Parent() without the copy of a reference, for code that runs per object per frame.
    bool HasParent() const { return static_cast<bool>(_parent); }
    // Re-parents (empty: to the root). Keeps the world pose when `keepWorldPose` is true.
    void SetParent(Ref<Transform> parent, bool keepWorldPose = true);
    const std::vector<Ref<Transform>>& Children() const { return _children; }
    // The descendant at a slash-separated path of names ("Doors/Left"), or empty.
    Ref<Transform> Find(std::string_view path) const;
    Transform& Root();

    // Changes whenever a transform joins or leaves the hierarchy below this one, or a component is added
    // to this object or one below it: what systems that cache a walk of the hierarchy compare.
    std::uint32_t SubtreeVersion() const { return _subtreeVersion; }
    // Marks this transform and every ancestor as changed below.
    void TouchSubtree();

    // Transform changes counted over every transform: a world pose read when the count was `count` is
    // still the same when neither this transform nor an ancestor changed since.
    static std::uint64_t ChangeCount() { return TransformStore::ChangeCount(); }
    bool ChangedSince(std::uint64_t count) const;

    // Where its local values lie in the store (what a TransformHandle keeps).
    const TransformStore::Slot& StoreSlot() const { return _slot; }

private:
    // Compared by their bits, so that a zero of the other sign is still written.
    template <class Value>
    void Set(Value& stored, const Value& value) {
        if (std::memcmp(&stored, &value, sizeof(Value)) == 0) return;
        stored = value;
        _slot.Changed();
    }

    // First: they lie in the object's first cache line then, with the flags that a walk over objects reads.
    TransformStore::Slot _slot;
    std::uint32_t _subtreeVersion = 0;
    SceneObject& _object;
    Ref<Transform> _parent;
    std::vector<Ref<Transform>> _children;
};

// A rotation whose forward (+z) points along `forward`, with `up` as the up hint.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

}  // namespace Platform
