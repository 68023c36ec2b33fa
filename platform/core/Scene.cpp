/*
 * Hands shared ownership of objects in and out of a scene, numbering each on adoption and filing
 * its components for the frame loop under that number.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace Platform {

Scene::~Scene() = default;

void Scene::Adopt(std::shared_ptr<SceneObject> object) {
    object->_scene = this;
    object->_sceneOrder = _nextOrder++;
    // Components attached while the object had no scene were not reported then, so they join here,
    // after the order number they need is set.
    for (std::size_t i = 0; i < object->Components().size(); ++i) Joined(*object, i);
    _objects.push_back(std::move(object));
}

std::shared_ptr<SceneObject> Scene::Release(SceneObject& object) {
    auto found =
        std::find_if(_objects.begin(), _objects.end(), [&](auto& owned) { return owned.get() == &object; });
    if (found == _objects.end()) return nullptr;
    // Taken before the erase, which could otherwise drop the last owner and leave `object`
    // dangling.
    auto released = std::move(*found);
    _objects.erase(found);
    released->_scene = nullptr;
    _framed.Remove(*released);
    return released;
}

void Scene::RemoveDestroyed() {
    std::erase_if(_objects,
                  [](const std::shared_ptr<SceneObject>& object) { return object->IsDestroying(); });
}

void Scene::Joined(SceneObject& object, std::size_t index) {
    _framed.Add(object, index, object._sceneOrder);
}

}  // namespace Platform
