#include "platform/animation/AnimationSystem.h"

#include "platform/animation/AnimationController.h"
#include "platform/core/SceneObject.h"

namespace Platform {

void AnimationSystem::Register(AnimationController& controller) {
    _controllers.push_back(controller.Self<AnimationController>());
}

void AnimationSystem::Step() {
    // Up to the count at the start: an event may clone an object whose controller registers while this runs.
    // Destroyed controllers are dropped in the same pass.
    std::size_t kept = 0;
    std::size_t count = _controllers.size();
    for (std::size_t i = 0; i < count; ++i) {
        AnimationController* controller = _controllers[i].Get();
        if (!controller) continue;
        if (kept != i) _controllers[kept] = std::move(_controllers[i]);
        ++kept;
        const SceneObject& object = controller->Object();
        if (object.ActiveInHierarchy() && !object.IsDestroying()) controller->Update();
    }
    // Those registered during the walk follow the ones kept.
    _controllers.erase(_controllers.begin() + static_cast<std::ptrdiff_t>(kept),
                       _controllers.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace Platform
