#include "platform/animation/AnimationSystem.h"

#include "platform/animation/AnimationController.h"
#include "platform/core/SceneObject.h"

namespace Platform {

void AnimationSystem::Register(AnimationController& controller) {
    _controllers.push_back(controller.Self<AnimationController>());
}

void AnimationSystem::Step() {
    std::erase_if(_controllers, [](const Ref<AnimationController>& controller) { return !controller; });
    // A copy: an event may clone an object whose controller registers while this runs.
    auto controllers = _controllers;
    for (auto& controller : controllers) {
        if (!controller) continue;
        const SceneObject& object = controller->Object();
        if (object.ActiveInHierarchy() && !object.IsDestroying()) controller->Update();
    }
}

}  // namespace Platform
