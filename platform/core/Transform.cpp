/*
 * Works out world placements by walking the parent chain on every call, so the cost grows with
 * depth and nothing cached can go stale. World setters solve for the local value under the current
 * parent and store it through the local setters, which date real changes. SetParent relinks both
 * sides, then refreshes the marks an object takes from its ancestors.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace Platform {

Ref<Transform> Transform::Self() const {
    return _object.TransformRef();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::mat4 Transform::LocalMatrix() const {
    // Read from right to left: a point is scaled first, then turned, then moved.
    glm::mat4 matrix = glm::translate(glm::mat4(1), LocalPosition()) * glm::mat4_cast(LocalRotation());
    return glm::scale(matrix, LocalScale());
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 matrix = LocalMatrix();
    for (const Transform* parent = _parent.Get(); parent; parent = parent->_parent.Get())
        matrix = parent->LocalMatrix() * matrix;
    return matrix;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    glm::quat rotation = LocalRotation();
    for (const Transform* parent = _parent.Get(); parent; parent = parent->_parent.Get())
        rotation = parent->LocalRotation() * rotation;
    return rotation;
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left: a parent at
    // 90 degrees about y and a wanted 120 store 30. Normalizing removes rounding error.
    SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation);
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 scale = LocalScale();
    for (const Transform* parent = _parent.Get(); parent; parent = parent->_parent.Get())
        scale *= parent->LocalScale();
    return scale;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(LocalToWorld() * glm::vec4(localPoint, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocal() * glm::vec4(worldPoint, 1));
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::Translate(glm::vec3 localDelta) {
    // The delta is turned but not scaled: at 90 degrees about y, (0, 0, 1) moves the object one
    // world unit along +x, whatever the parent's scale.
    SetPosition(Position() + Rotation() * localDelta);
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 direction = target - Position();
    // A squared length, so targets nearer than 1e-6 units leave the rotation alone; a zero
    // direction cannot be normalized.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Ref<Transform> parent, bool keepWorldPose) {
    // Read before relinking, since these getters follow the current parent.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    if (_parent) {
        std::erase_if(_parent->_children,
                      [this](const Ref<Transform>& child) { return child.Get() == this; });
        _parent->TouchSubtree();
    }
    _parent = parent;
    if (_parent) {
        _parent->_children.push_back(Self());
        _parent->TouchSubtree();
    }
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // Divided per axis: world scale 2 under a parent of scale 4 becomes local 0.5.
        SetLocalScale(_parent ? scale / _parent->LossyScale() : scale);
    }
    // The setters skip equal values, so a new parent with unchanged local values would otherwise
    // go undated, though the world pose may differ.
    _slot.Changed();
    // Kept before activation, which passes over objects that are going.
    _object.RefreshDestroying();
    _object.RefreshActiveInHierarchy();
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto name = path.substr(0, slash);
        // "Doors/Left" looks for "Doors" and leaves "Left", then an empty path ends the loop. The
        // first child of a name is followed without backtracking, and an empty path gives this
        // transform.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (auto& child : node->_children) {
            if (child && child->_object.Name() == name) {
                next = child.Get();
                break;
            }
        }
        if (!next) return {};
        node = next;
    }
    return node->Self();
}

bool Transform::ChangedSince(std::uint64_t count) const {
    for (const Transform* node = this; node; node = node->_parent.Get()) {
        // Strictly greater: against a count of 7, a stamp of 7 was already seen and 8 is new.
        if (node->_slot.ChangedAt() > count) return true;
    }
    return false;
}

void Transform::TouchSubtree() {
    for (Transform* node = this; node; node = node->_parent.Get()) ++node->_subtreeVersion;
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->_parent) node = node->_parent.Get();
    return *node;
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    forward = glm::normalize(forward);
    // Nearly parallel vectors leave the sideways axis undefined, so looking straight up with up
    // (0, 1, 0) uses +z as the hint.
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    return glm::quatLookAtLH(forward, up);
}

}  // namespace Platform
