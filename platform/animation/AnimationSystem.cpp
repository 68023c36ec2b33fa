#include "platform/animation/AnimationSystem.h"

#include "platform/animation/AnimationController.h"
#include "platform/core/SceneObject.h"

namespace Platform {

void AnimationSystem::Register(AnimationController& controller) {
    _controllers.push_back(controller.Self<AnimationController>());
}

void AnimationSystem::Step() {
    std::erase_if(_controllers, [](const Ref<AnimationController>& controller) { return !controller; });
    // Up to the count at the start: an event may clone an object whose controller registers while this runs.
    for (std::size_t i = 0, count = _controllers.size(); i < count; ++i) {
        AnimationController* controller = _controllers[i].Get();
        if (!controller) continue;
        const SceneObject& object = controller->Object();
        if (object.ActiveInHierarchy() && !object.IsDestroying()) controller->Update();
    }
}

}  // namespace Platform
