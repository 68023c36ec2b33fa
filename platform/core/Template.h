#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace Platform {

class SceneObject;
class Scene;

// An editor-authored object hierarchy that the game clones. The data loader provides the real ones;
// tests may provide their own.
class Template {
public:
    virtual ~Template() = default;
    // The file it came from ("templates/ally.json").
    virtual const std::string& Path() const = 0;
    // Creates the objects in `scene`, the root at `position` and `rotation`; returns the root, not yet
    // live (the world makes it live).
    virtual std::shared_ptr<SceneObject> Build(Scene& scene, glm::vec3 position,
                                               glm::quat rotation) const = 0;
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace Platform
