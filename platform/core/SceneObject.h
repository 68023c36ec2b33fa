#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/ComponentCast.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Platform {

class Component;
class Scene;

// A named object in a scene: tag, layer (0 to 31), active flag, one transform and an ordered list of
// components. Its scene owns it; everyone else holds a Ref.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    explicit SceneObject(std::string name) : _transform(*this), _name(std::move(name)) {}
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = static_cast<std::uint8_t>(layer & 31); }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active: only such objects get frames and contacts.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Platform::Transform& Transform() { return _transform; }
    const Platform::Transform& Transform() const { return _transform; }
    // Expires with the object, whose part it is (empty for an object no shared owner holds).
    Ref<Platform::Transform> TransformRef() const;
    Ref<SceneObject> Self() { return Ref<SceneObject>(weak_from_this()); }

    // Adds a component. On a live object its OnCreate runs before this returns.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = T::template Make<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    void Attach(std::shared_ptr<Component> component);

    template <class T>
    Ref<T> Get() const {
        for (auto& component : _components) {
            if (T* typed = ComponentCast::To<T>(component.get()))
                return Ref<T>(std::shared_ptr<T>(component, typed));
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> found;
        for (auto& component : _components) {
            if (T* typed = ComponentCast::To<T>(component.get()))
                found.emplace_back(std::shared_ptr<T>(component, typed));
        }
        return found;
    }
    template <class T>
    Ref<T> FindInChildren() const {
        if (auto found = Get<T>()) return found;
        for (auto& child : _transform.Children()) {
            if (auto found = child->Object().template FindInChildren<T>()) return found;
        }
        return {};
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

    // Survives scene loads (moves the whole hierarchy, from its root, out of its scene).
    void KeepAcrossLoads();
    Scene* OwnerScene() const { return _scene; }
    // Marked by Destroy; removed at the end of the frame.
    bool IsDestroying() const { return _destroying; }
    // Live objects belong to a loaded scene and have had their components created.
    bool IsLive() const { return _live; }

    void RefreshActiveInHierarchy();
    // Taken away from an object being destroyed before the frame ends, it and its children stay.
    void RefreshDestroying();

private:
    bool TakesFrames() const { return _activeInHierarchy && !_destroying; }
    // Tells its components whether it takes frames, so that the frame walk need not read the object.
    void ShareTakesFrames();

    friend class Scene;
    friend class World;
    friend class Component;
    friend class FramedComponents;
    std::uint8_t _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    // Destroy was called on this object itself, not only on an ancestor.
    bool _destroyAsked = false;
    bool _live = false;
    Platform::Transform _transform;
    std::string _name;
    std::string _tag = "Untagged";
    std::vector<std::shared_ptr<Component>> _components;
    Scene* _scene = nullptr;        // the owner, which outlives its objects
    std::uint32_t _sceneOrder = 0;  // its place in its scene, which adds objects last
};

}  // namespace Platform
