#pragma once

#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Ref.h"

namespace Platform {

class Component;
class SceneObject;

// The components of one scene that take frames, in one packed list per type, which the frame walks in
// a stable order: each type's components in scene order (by object, then by their place on it), and the
// types in the scene order of their first components, so that components of which the scene has one
// (the managers) take their frames in scene order as ever. Components of one type come from one pool
// in the order they were made, so the walk over a list reads memory mostly in order. A destroyed
// component leaves its list on the next walk, and the order of the types follows on the walk after.
class FramedComponents {
public:
    // Only a type that keeps the default OnFrame takes no frames: an override that calls the base one
    // still takes them. Decided by the type, so nothing depends on what one call did.
    template <class T, class Base = Component>
    static constexpr bool TakesFrames = !std::is_same_v<decltype(&T::OnFrame), void (Base::*)()>;

    // The component at `index` on `object`, an object of this scene, takes frames from the next walk
    // on (when its type takes them). `order` is the object's place in the scene.
    void Add(SceneObject& object, std::size_t index, std::uint32_t order);
    // Every component of `object` leaves (the object leaves the scene).
    void Remove(const SceneObject& object);

    // OnFrame on every started component of an active object that is not being destroyed.
    void Frame();

private:
    struct Entry {
        std::uint64_t order;  // the object's place in the scene, then the component's on the object
        Ref<Component> component;
    };
    struct TypeList {
        std::type_index type;
        std::vector<Entry> entries;
    };
    struct Joining {
        std::type_index type;
        Entry entry;
    };
    // A dropped entry until the walk's end removes it.
    static constexpr std::uint64_t Dropped = UINT64_MAX;

    void Insert(std::type_index type, Entry entry);
    // Whether it dropped any entry.
    static bool FrameList(std::vector<Entry>& entries);
    // The types in the order of their first components; empty lists go.
    void SortLists();

    std::vector<TypeList> _lists;
    std::vector<Joining> _joining;  // added during a walk, which no list may change under
    bool _walking = false;
    bool _unsorted = false;  // a list's first component changed since the lists were sorted
};

}  // namespace Platform
