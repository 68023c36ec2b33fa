#pragma once

#include <memory>
#include <string>
#include <vector>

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

    // The objects that may still have work in OnFrame, in scene order: what the frame loop visits.
    const std::vector<SceneObject*>& FramedObjects();
    // An object's components changed in a way that may add it to that list or take it out.
    void FramedChanged() { _framedStale = true; }

private:
    std::string _name;
    int _buildIndex;
    std::vector<std::shared_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _framed;
    bool _framedStale = false;
};

}  // namespace Platform
