#include "platform/animation/AnimationSystem.h"

#include "platform/animation/AnimationController.h"
#include "platform/core/Prefetch.h"
#include "platform/core/SceneObject.h"

namespace Platform {

void AnimationSystem::Register(AnimationController& controller) {
    _controllers.push_back(controller.Self<AnimationController>());
}

namespace {
constexpr std::size_t Ahead = 2;  // controllers between one prefetch stage and the next
}  // namespace

void AnimationSystem::Step() {
    // Up to the count at the start: an event may clone an object whose controller registers while this runs.
    // Controllers lie apart on the heap: each one's memory is asked for a few controllers ahead, in the
    // order it is read (the controller, then what it points to, then the transforms), so that the waits
    // for memory overlap instead of adding up. Destroyed controllers are dropped in the same pass.
    std::size_t kept = 0;
    std::size_t count = _controllers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 3 * Ahead < count) Prefetch(_controllers[i + 3 * Ahead].Address());
        if (i + 2 * Ahead < count) {
            if (const AnimationController* ahead = _controllers[i + 2 * Ahead].Get())
                ahead->PrefetchStorage();
        }
        if (i + Ahead < count) {
            if (const AnimationController* ahead = _controllers[i + Ahead].Get()) ahead->PrefetchPose();
        }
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
