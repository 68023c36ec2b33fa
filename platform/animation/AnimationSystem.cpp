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
    std::erase_if(_controllers, [](const Ref<AnimationController>& controller) { return !controller; });
    // Up to the count at the start: an event may clone an object whose controller registers while this runs.
    // Controllers lie apart on the heap: each one's memory is asked for a few controllers ahead, in the
    // order it is read (the controller, then what it points to, then the transforms), so that the waits
    // for memory overlap instead of adding up.
    for (std::size_t i = 0, count = _controllers.size(); i < count; ++i) {
        if (i + 3 * Ahead < count) Prefetch(_controllers[i + 3 * Ahead].Address());
        if (i + 2 * Ahead < count) {
            if (const AnimationController* ahead = _controllers[i + 2 * Ahead].Get()) ahead->PrefetchStorage();
        }
        if (i + Ahead < count) {
            if (const AnimationController* ahead = _controllers[i + Ahead].Get()) ahead->PrefetchPose();
        }
        AnimationController* controller = _controllers[i].Get();
        if (!controller) continue;
        const SceneObject& object = controller->Object();
        if (object.ActiveInHierarchy() && !object.IsDestroying()) controller->Update();
    }
}

}  // namespace Platform
