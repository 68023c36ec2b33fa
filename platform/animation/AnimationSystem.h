#pragma once

#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"

namespace Platform {

class World;
class AnimationController;

// Updates every animation controller of an active object once per frame, in the Animation phase (after
// every OnFrame, routine and tween, so parameters set this frame count this frame). Controllers join it
// on creation, and are updated in that order.
class AnimationSystem : public FrameSystem {
public:
    explicit AnimationSystem(World&) {}
    FramePhase Phase() const override { return FramePhase::Animation; }
    void Step() override;

    void Register(AnimationController& controller);

private:
    std::vector<Ref<AnimationController>> _controllers;
};

}  // namespace Platform
