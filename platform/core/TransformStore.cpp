#include "platform/core/TransformStore.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

TransformStore& TransformStore::Instance() {
    // Never destroyed: objects held by statics may release their transforms after the end of main.
    union Forever {
        TransformStore store;
        Forever() : store() {}
        ~Forever() {}
    };
    static Forever forever;
    return forever.store;
}

TransformStore::Handle TransformStore::Add() {
    if (!_free.empty()) {
        Handle handle = _free.back();
        _free.pop_back();
        _rotation[handle] = glm::quat(1, 0, 0, 0);
        _position[handle] = glm::vec3(0);
        _scale[handle] = glm::vec3(1);
        _changedAt[handle] = 0;
        _subtreeVersion[handle] = 0;
        _parent[handle] = NoParent;
        return handle;
    }
    _rotation.emplace_back(1, 0, 0, 0);
    _position.emplace_back(0);
    _scale.emplace_back(1);
    _changedAt.push_back(0);
    _subtreeVersion.push_back(0);
    _parent.push_back(NoParent);
    return static_cast<Handle>(_parent.size() - 1);
}

void TransformStore::Remove(Handle handle) {
    _parent[handle] = NoParent;
    _free.push_back(handle);
}

glm::mat4 TransformStore::LocalMatrix(Handle handle) const {
    glm::mat4 matrix = glm::translate(glm::mat4(1), _position[handle]) * glm::mat4_cast(_rotation[handle]);
    return glm::scale(matrix, _scale[handle]);
}

glm::mat4 TransformStore::LocalToWorld(Handle handle) const {
    glm::mat4 matrix = LocalMatrix(handle);
    for (Handle node = _parent[handle]; node != NoParent; node = _parent[node])
        matrix = LocalMatrix(node) * matrix;
    return matrix;
}

glm::quat TransformStore::WorldRotation(Handle handle) const {
    glm::quat result = _rotation[handle];
    for (Handle node = _parent[handle]; node != NoParent; node = _parent[node])
        result = _rotation[node] * result;
    return result;
}

glm::vec3 TransformStore::WorldScale(Handle handle) const {
    glm::vec3 result = _scale[handle];
    for (Handle node = _parent[handle]; node != NoParent; node = _parent[node]) result *= _scale[node];
    return result;
}

bool TransformStore::ChangedSince(Handle handle, std::uint64_t count) const {
    for (Handle node = handle; node != NoParent; node = _parent[node]) {
        if (_changedAt[node] > count) return true;
    }
    return false;
}

void TransformStore::TouchSubtree(Handle handle) {
    for (Handle node = handle; node != NoParent; node = _parent[node]) ++_subtreeVersion[node];
}

}  // namespace Platform
