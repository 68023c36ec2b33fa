#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace Platform {

Transform::~Transform() {
    // Children that outlive this transform become roots, as their Parent() now reads.
    for (auto& child : _children) {
        if (child) child->Pose().parent = TransformStore::NoParent;
    }
    Store().Remove(_handle);
}

Ref<Transform> Transform::Self() const {
    return _object.TransformRef();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::mat4 Transform::LocalMatrix() const {
    return Store().LocalMatrix(_handle);
}

glm::mat4 Transform::LocalToWorld() const {
    return Store().LocalToWorld(_handle);
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const {
    TransformStore::Handle parent = ParentHandle();
    glm::vec3 local = LocalPosition();
    if (parent == TransformStore::NoParent) return local;
    return glm::vec3(Store().LocalToWorld(parent) * glm::vec4(local, 1));
}

void Transform::SetPosition(glm::vec3 position) {
    TransformStore::Handle parent = ParentHandle();
    if (parent != TransformStore::NoParent)
        position = glm::vec3(glm::inverse(Store().LocalToWorld(parent)) * glm::vec4(position, 1));
    SetLocalPosition(position);
}

glm::quat Transform::Rotation() const {
    return Store().WorldRotation(_handle);
}

void Transform::SetRotation(glm::quat rotation) {
    TransformStore::Handle parent = ParentHandle();
    if (parent != TransformStore::NoParent)
        rotation = glm::normalize(glm::inverse(Store().WorldRotation(parent)) * rotation);
    SetLocalRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    return Store().WorldScale(_handle);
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
    SetPosition(Position() + Rotation() * localDelta);
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 direction = target - Position();
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Ref<Transform> parent, bool keepWorldPose) {
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    if (_parent) {
        std::erase_if(_parent->_children,
                      [this](const Ref<Transform>& child) { return child.Get() == this; });
        _parent->TouchSubtree();
    }
    _parent = parent;
    Pose().parent = _parent ? _parent->_handle : TransformStore::NoParent;
    if (_parent) {
        _parent->_children.push_back(Self());
        _parent->TouchSubtree();
    }
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale(_parent ? scale / _parent->LossyScale() : scale);
    }
    Changed();
    // Kept before activation, which passes over objects that are going.
    _object.RefreshDestroying();
    _object.RefreshActiveInHierarchy();
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto name = path.substr(0, slash);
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

Transform& Transform::Root() {
    Transform* node = this;
    while (node->_parent) node = node->_parent.Get();
    return *node;
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    forward = glm::normalize(forward);
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    return glm::quatLookAtLH(forward, up);
}

}  // namespace Platform
