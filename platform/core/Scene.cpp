#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace Platform {

Scene::~Scene() = default;

void Scene::Adopt(std::shared_ptr<SceneObject> object) {
    object->_scene = this;
    // Newest last in both lists: while the framed list is up to date, it stays so by the same append.
    if (!_framedStale && object->_framedComponents > 0) _framed.push_back(object.get());
    _objects.push_back(std::move(object));
}

std::shared_ptr<SceneObject> Scene::Release(SceneObject& object) {
    auto found =
        std::find_if(_objects.begin(), _objects.end(), [&](auto& owned) { return owned.get() == &object; });
    if (found == _objects.end()) return nullptr;
    auto released = std::move(*found);
    _objects.erase(found);
    released->_scene = nullptr;
    FramedChanged();
    return released;
}

void Scene::RemoveDestroyed() {
    std::erase_if(_objects,
                  [](const std::shared_ptr<SceneObject>& object) { return object->IsDestroying(); });
    FramedChanged();
}

const std::vector<SceneObject*>& Scene::FramedObjects() {
    if (_framedStale) {
        _framed.clear();
        for (auto& object : _objects) {
            if (object->_framedComponents > 0) _framed.push_back(object.get());
        }
        _framedStale = false;
    }
    return _framed;
}

}  // namespace Platform
