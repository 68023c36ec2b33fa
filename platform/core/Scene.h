#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FramedComponents.h"

namespace Platform {

class SceneObject;

// One loaded scene: the objects it owns, in scene order (the order they were created in).
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    // Its index in the build list; -1 for the scene of objects kept across loads and for test scenes.
    int BuildIndex() const { return _buildIndex; }
    const std::vector<std::shared_ptr<SceneObject>>& Objects() const { return _objects; }

    // Takes ownership of an object (new, or moved from another scene).
    void Adopt(std::shared_ptr<SceneObject> object);
    // Gives up ownership of an object and returns it.
    std::shared_ptr<SceneObject> Release(SceneObject& object);
    // Drops every object marked for destruction.
    void RemoveDestroyed();

    // The component at `index` was attached to `object`, one of this scene's.
    void Joined(SceneObject& object, std::size_t index);
    // The components that take frames: what the frame loop walks.
    FramedComponents& Framed() { return _framed; }

private:
    std::string _name;
    int _buildIndex;
    std::vector<std::shared_ptr<SceneObject>> _objects;
    FramedComponents _framed;
    std::uint32_t _nextOrder = 0;
};

}  // namespace Platform
