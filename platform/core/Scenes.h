#pragma once

#include "platform/core/World.h"

namespace Platform {

// The scene operations game code uses, on the current world.
class Scenes {
public:
    // Replaces every scene but the objects kept across loads, at the end of this frame.
    static void Load(int buildIndex) { World::Current().LoadLater(buildIndex); }
    // Adds a scene on top of the loaded ones; IsDone() turns true on a later frame.
    static SceneLoad LoadAdditive(int buildIndex) { return World::Current().LoadAdditive(buildIndex); }
    // The single (first) component of type T on an active object of the loaded scenes.
    template <class T>
    static Ref<T> FindFirst() {
        return World::Current().FindFirst<T>();
    }
    template <class T>
    static std::vector<Ref<T>> FindAll() {
        return World::Current().FindAll<T>();
    }
    // Active objects with the tag, in scene order.
    static std::vector<Ref<SceneObject>> FindObjectsWithTag(std::string_view tag) {
        return World::Current().FindObjectsWithTag(tag);
    }
    static Ref<SceneObject> Clone(const TemplateRef& source, glm::vec3 position, glm::quat rotation) {
        return World::Current().Clone(source, position, rotation);
    }
    static void Destroy(SceneObject& object) { World::Current().Destroy(object); }
};

}  // namespace Platform
