/*
 * Copies effect templates to a component's own place or to a given transform, answering with an
 * empty reference when there is nothing to copy. The death variant builds on the plain one and
 * then hands the soldier to the remains inside the new effect.
 */
#include "game/soldiers/ComponentExtensions.h"

#include "game/soldiers/SoldierRemains.h"
#include "platform/core/Scenes.h"

using Platform::Ref;
using Platform::SceneObject;

Ref<SceneObject> ComponentExtensions::CloneAtCurrentTransform(const Platform::Component& component,
                                                              const Platform::TemplateRef& source) {
    if (!source) return {};
    auto& transform = component.Transform();
    return Platform::Scenes::Clone(source, transform.Position(), transform.Rotation());
}

Ref<SceneObject> ComponentExtensions::CloneDeathEffect(const Platform::Component& soldier,
                                                       const Platform::TemplateRef& source) {
    auto effect = CloneAtCurrentTransform(soldier, source);
    // An empty template gives an empty effect, and an effect may hold no remains; either way the
    // hand-over is skipped. Call this before the soldier is destroyed, since the remains take its
    // transform.
    if (auto body = effect ? effect->FindInChildren<SoldierRemains>() : nullptr)
        body->Take(soldier.Transform());
    return effect;
}

Ref<SceneObject> ComponentExtensions::CloneAtTransform(const Platform::Component&,
                                                       const Platform::TemplateRef& source,
                                                       const Ref<Platform::Transform>& refTransform) {
    if (!source || !refTransform) return {};
    return Platform::Scenes::Clone(source, refTransform->Position(), refTransform->Rotation());
}
