#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

// Clones effect templates at a component's place. The clones stand free in the scene and outlive the
// component.
class ComponentExtensions {
public:
    ComponentExtensions() = delete;

    // At the component's own position and rotation; empty when the template is empty.
    static Platform::Ref<Platform::SceneObject> CloneAtCurrentTransform(const Platform::Component& component,
                                                                        const Platform::TemplateRef& source);
    // At the dying soldier's place, as CloneAtCurrentTransform; the effect's remains (a fallen body)
    // take the soldier, so that they look like the soldier that died.
    static Platform::Ref<Platform::SceneObject> CloneDeathEffect(const Platform::Component& soldier,
                                                                 const Platform::TemplateRef& source);
    // At `refTransform`'s position and rotation; empty when the template or the transform is empty.
    static Platform::Ref<Platform::SceneObject> CloneAtTransform(
        const Platform::Component& component, const Platform::TemplateRef& source,
        const Platform::Ref<Platform::Transform>& refTransform);
};
