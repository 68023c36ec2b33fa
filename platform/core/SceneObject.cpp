/*
 * Attaches components and settles whether an object takes frames, which needs every ancestor
 * active and no destroy mark. Components hold a copy of that answer, renewed on attachment and
 * when either refresh below changes it. Both refreshes run from parent to children, because a
 * child reads its parent's stored flag.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace Platform {

namespace {
constexpr std::size_t FewComponents = 4;
}  // namespace

SceneObject::~SceneObject() = default;

Ref<Transform> SceneObject::TransformRef() const {
    // Shares the object's ownership, so that it reads as empty once the object is gone.
    std::shared_ptr<const SceneObject> owner = weak_from_this().lock();
    // Points at the member but counts on the object's owner; without an owner the pointer counts
    // nothing and the Ref reads as empty.
    return Ref<Platform::Transform>(
        std::shared_ptr<Platform::Transform>(owner, const_cast<Platform::Transform*>(&_transform)));
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    component->_object = this;
    component->_objectTakesFrames = TakesFrames();
    // Room for a few at once: most objects have one to four, and growing one by one allocates each time.
    if (_components.empty()) _components.reserve(FewComponents);
    _components.push_back(std::move(component));
    // The index is that of the component just pushed. Without a scene nothing is reported, and
    // Adopt does it later.
    if (_scene) _scene->Joined(*this, _components.size() - 1);
    _transform.TouchSubtree();
    if (_live && _activeInHierarchy) World::Current().Activate(*this);
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    auto parent = _transform.Parent();
    bool active = _activeSelf && (!parent || parent->Object().ActiveInHierarchy());
    bool changed = active != _activeInHierarchy;
    _activeInHierarchy = active;
    if (changed) ShareTakesFrames();
    if (changed && active && _live && !_destroying) World::Current().Activate(*this);
    if (!changed) return;
    // Reached only on a change: children depend on this flag alone, so an unchanged one leaves the
    // subtree as it was.
    for (auto& child : _transform.Children()) {
        if (child) child->Object().RefreshActiveInHierarchy();
    }
}

void SceneObject::RefreshDestroying() {
    // Lifts only an inherited mark. A child marked through its parent and moved under a living
    // object stays; one that was itself asked to go, or whose new parent is going, keeps the mark.
    if (!_destroying || _destroyAsked) return;
    auto parent = _transform.Parent();
    if (parent && parent->Object().IsDestroying()) return;
    _destroying = false;
    ShareTakesFrames();
    for (auto& child : _transform.Children()) {
        if (child) child->Object().RefreshDestroying();
    }
}

void SceneObject::ShareTakesFrames() {
    for (auto& component : _components) component->_objectTakesFrames = TakesFrames();
}

void SceneObject::KeepAcrossLoads() {
    SceneObject& root = _transform.Root().Object();
    auto& world = World::Current();
    Scene& kept = world.KeptScene();
    if (root._scene == &kept || !root._scene) return;
    // The whole hierarchy moves, in scene order, so that the kept scene owns every piece of it.
    std::vector<SceneObject*> hierarchy;
    std::vector<SceneObject*> pending{&root};
    while (!pending.empty()) {
        SceneObject* node = pending.back();
        pending.pop_back();
        hierarchy.push_back(node);
        for (auto& child : node->_transform.Children()) {
            if (child) pending.push_back(&child->Object());
        }
    }
    for (SceneObject* node : hierarchy) {
        // Each node leaves its own scene, and the returned pointer keeps it alive until the kept
        // scene holds it.
        if (node->_scene && node->_scene != &kept) kept.Adopt(node->_scene->Release(*node));
    }
}

}  // namespace Platform
