/*
 * Calls OnFrame across a scene from one ordered list per component type. Outside a walk, additions
 * go straight into their list; during one they wait and are merged at its end. Removal only
 * empties references, whose entries the next walk erases. A change that may alter a list's first
 * entry sets a flag, and the lists are sorted at the start of the following walk.
 */
#include "platform/core/FramedComponents.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace Platform {

void FramedComponents::Add(SceneObject& object, std::size_t index, std::uint32_t order) {
    const std::shared_ptr<Component>& component = object._components[index];
    if (!component->_takesFrames) return;
    // The object's place fills the high half and the index the low half, so component 1 of object
    // 3 sorts after every component of object 2.
    Entry entry{(std::uint64_t{order} << 32) | index, Ref<Component>(component)};
    const Component& typed = *component;
    std::type_index type = typeid(typed);
    if (_walking) {
        _joining.push_back({type, std::move(entry)});
        return;
    }
    Insert(type, std::move(entry));
}

void FramedComponents::Insert(std::type_index type, Entry entry) {
    auto list =
        std::find_if(_lists.begin(), _lists.end(), [&](const TypeList& each) { return each.type == type; });
    if (list == _lists.end()) list = _lists.insert(_lists.end(), TypeList{type, {}});
    auto& entries = list->entries;
    // New objects come last in the scene, so this is nearly always an append.
    if (!entries.empty() && entries.back().order < entry.order) {
        entries.push_back(std::move(entry));
        return;
    }
    auto place = std::upper_bound(entries.begin(), entries.end(), entry.order,
                                  [](std::uint64_t order, const Entry& each) { return order < each.order; });
    // A list just made is empty and lands here too, so its type finds its place among the others
    // before the next walk.
    if (place == entries.begin()) _unsorted = true;
    entries.insert(place, std::move(entry));
}

void FramedComponents::Remove(const SceneObject& object) {
    // Rare (an object moving to another scene): a plain search of its types' lists.
    auto drop = [&object](Entry& entry) {
        // The entry is only emptied: erasing it would shift the others under a walk in progress.
        if (Component* component = entry.component.Get(); component && &component->Object() == &object)
            entry.component.Reset();
    };
    for (auto& component : object._components) {
        const Component& typed = *component;
        std::type_index type = typeid(typed);
        for (auto& list : _lists) {
            if (list.type == type) std::for_each(list.entries.begin(), list.entries.end(), drop);
        }
    }
    for (auto& joining : _joining) drop(joining.entry);
}

void FramedComponents::Frame() {
    if (_unsorted) SortLists();
    _walking = true;
    for (auto& list : _lists) {
        if (FrameList(list.entries)) _unsorted = true;
    }
    _walking = false;
    for (auto& joining : _joining) {
        // A component removed while it waited has an empty reference and must not enter a list.
        if (joining.entry.component) Insert(joining.type, std::move(joining.entry));
    }
    _joining.clear();
}

bool FramedComponents::FrameList(std::vector<Entry>& entries) {
    bool dropped = false;
    for (auto& entry : entries) {
        Component* component = entry.component.Get();
        if (!component) {
            entry.order = Dropped;
            dropped = true;
            continue;
        }
        // Components not yet started or on inactive objects keep their entries and are passed
        // over.
        if (component->_started && component->_objectTakesFrames) component->OnFrame();
    }
    // The mark decides, not the reference: an entry emptied after the loop passed it stays until
    // the next walk.
    if (dropped) std::erase_if(entries, [](const Entry& entry) { return entry.order == Dropped; });
    return dropped;
}

void FramedComponents::SortLists() {
    // Empty lists must go first, as the comparison reads the front entry of each list.
    std::erase_if(_lists, [](const TypeList& list) { return list.entries.empty(); });
    std::sort(_lists.begin(), _lists.end(), [](const TypeList& a, const TypeList& b) {
        return a.entries.front().order < b.entries.front().order;
    });
    _unsorted = false;
}

}  // namespace Platform
