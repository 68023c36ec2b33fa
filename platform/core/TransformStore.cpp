#include "platform/core/TransformStore.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

TransformStore::Forever TransformStore::_forever;

TransformStore::Handle TransformStore::Add() {
    if (_free.empty()) {
        _poses.emplace_back();
        return static_cast<Handle>(_poses.size() - 1);
    }
    Handle handle = _free.back();
    _free.pop_back();
    _poses[handle] = Pose{};
    return handle;
}

void TransformStore::Remove(Handle handle) {
    _free.push_back(handle);
}

glm::mat4 TransformStore::LocalMatrix(Handle handle) const {
    const Pose& pose = _poses[handle];
    glm::mat4 matrix = glm::translate(glm::mat4(1), pose.position) * glm::mat4_cast(pose.rotation);
    return glm::scale(matrix, pose.scale);
}

glm::mat4 TransformStore::LocalToWorld(Handle handle) const {
    glm::mat4 matrix = LocalMatrix(handle);
    for (Handle node = _poses[handle].parent; node != NoParent; node = _poses[node].parent)
        matrix = LocalMatrix(node) * matrix;
    return matrix;
}

glm::quat TransformStore::WorldRotation(Handle handle) const {
    glm::quat rotation = _poses[handle].rotation;
    for (Handle node = _poses[handle].parent; node != NoParent; node = _poses[node].parent)
        rotation = _poses[node].rotation * rotation;
    return rotation;
}

glm::vec3 TransformStore::WorldScale(Handle handle) const {
    glm::vec3 scale = _poses[handle].scale;
    for (Handle node = _poses[handle].parent; node != NoParent; node = _poses[node].parent)
        scale *= _poses[node].scale;
    return scale;
}

bool TransformStore::ChangedSince(Handle handle, std::uint64_t count) const {
    for (Handle node = handle; node != NoParent; node = _poses[node].parent) {
        if (_poses[node].changedAt > count) return true;
    }
    return false;
}

void TransformStore::TouchSubtree(Handle handle) {
    for (Handle node = handle; node != NoParent; node = _poses[node].parent) ++_poses[node].subtreeVersion;
}

}  // namespace Platform
