#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/async/Task.h"
#include "platform/core/FramedComponents.h"
#include "platform/core/PoolAllocator.h"
#include "platform/core/Ref.h"

namespace Platform {

class SceneObject;
class Transform;
class Fields;
class Collider;

// A piece of behaviour on one scene object. The engine calls the lifecycle hooks:
//   OnCreate  when the object first becomes active in a loaded scene (for a clone: inside Clone);
//   OnStart   once, before its first frame;
//   OnFrame   every frame while the object is active;
//   OnTriggerContact when one of the object's colliders starts to touch another with a trigger;
//   OnDestroy once, when the object is destroyed (only if OnCreate ran).
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *_object; }
    Platform::Transform& Transform() const;
    // The name this type is registered under ("SpawnManager"), or the C++ type name when unregistered.
    const std::string& TypeName() const;

    // A sibling component of type T (this one included), or empty.
    template <class T>
    Ref<T> Get() const;
    // The nearest component of type T on this object or an ancestor.
    template <class T>
    Ref<T> FindInParents() const;
    // The first component of type T on this object or a descendant, depth first.
    template <class T>
    Ref<T> FindInChildren() const;

    template <class T = Component>
    Ref<T> Self() {
        return Ref<Component>(weak_from_this()).template As<T>();
    }

    // Runs `routine` until its first wait; it resumes on later frames and stops when this component's
    // object is destroyed.
    void StartRoutine(Routine routine);

    // Lists the fields and operations that scene data may set and call.
    virtual void Reflect(Fields&) {}

    virtual void OnCreate() {}
    virtual void OnStart() {}
    // The default does nothing. A type that keeps it is never called for frames (Make says so by the
    // type, so an override that calls this base is still called every frame: see FramedComponents).
    virtual void OnFrame() {}
    virtual void OnTriggerContact(Collider&) {}
    virtual void OnDestroy() {}

    // True for a component that only draws its object (a mesh): nothing of the game reads the placement
    // it draws from, so a world that draws nothing may leave that placement unposed.
    virtual bool OnlyDraws() const { return false; }

    bool IsCreated() const { return _created; }
    bool IsStarted() const { return _started; }
    // Its object is active in the hierarchy and not being destroyed: it takes frames. Read without the
    // object, for systems that walk many components.
    bool ObjectTakesFrames() const { return _objectTakesFrames; }

    // A new, unattached component of type T (SceneObject::Add and the type registry make them so).
    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        auto component = MakePooled<T>(std::forward<Args>(args)...);
        component->_takesFrames = FramedComponents::TakesFrames<T>;
        return component;
    }

private:
    friend class SceneObject;
    friend class World;
    friend class FramedComponents;
    SceneObject* _object = nullptr;  // the owner, which outlives its components
    bool _created = false;
    bool _started = false;
    bool _takesFrames = true;        // Make decides by the type; made any other way, it is walked
    bool _objectTakesFrames = true;  // its object is active and not being destroyed (SceneObject keeps it)
};

}  // namespace Platform

#include "platform/core/SceneObject.h"

namespace Platform {

inline Transform& Component::Transform() const {
    return _object->Transform();
}

template <class T>
Ref<T> Component::Get() const {
    return _object->Get<T>();
}

template <class T>
Ref<T> Component::FindInParents() const {
    for (Platform::Transform* node = &_object->Transform(); node; node = node->Parent().Get()) {
        if (auto found = node->Object().template Get<T>()) return found;
    }
    return {};
}

template <class T>
Ref<T> Component::FindInChildren() const {
    return _object->template FindInChildren<T>();
}

}  // namespace Platform
