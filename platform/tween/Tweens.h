#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {

class World;
class SceneObject;
class Transform;
class Tween;

// The world's running tweens, stepped in the Tweens phase. Every tween has an owner scene object and is
// killed when that object is destroyed. Tweens run on scaled time unless their handle says otherwise,
// and a tween started during a frame takes its first step in that frame's Tweens phase.
//   Tweens::Of(world).Value(Object(), 10, 25, 1, [this](float v) { ... });
//   Tweens::Of(world).Path(Transform(), points, 2, -1, LoopType::Yoyo);
class Tweens : public FrameSystem {
public:
    // The count-ups and fades that ask for no curve in particular: fast at first, settling at the end.
    static constexpr Ease DefaultEase = tweeny::easing::quadraticOut;

    explicit Tweens(World&) {}
    static Tweens& Of(World& world);

    FramePhase Phase() const override { return FramePhase::Tweens; }
    void Step() override;

    // Eases a float from `from` to `to` over `duration` seconds, calling `onUpdate` with each value; the
    // last call gets `to`. A duration of 0 or less finishes in the first step.
    TweenHandle Value(SceneObject& owner, float from, float to, float duration,
                      std::function<void(float)> onUpdate, Ease ease = DefaultEase);

    // Moves `target` (its world position) at constant speed along a Catmull-Rom curve that starts at the
    // first waypoint and passes through all of them in order, one pass per `duration` seconds, `loops`
    // passes (0 counts as 1; negative: endless); a Yoyo pass after a forward one comes back the same way.
    // `ease` shapes the timing within a pass. The target's object owns the tween. No waypoints: nothing moves
    // and the handle is dead.
    TweenHandle Path(Transform& target, std::vector<glm::vec3> waypoints, float duration, int loops,
                     LoopType type, Ease ease = tweeny::easing::linear);

private:
    TweenHandle Start(std::shared_ptr<Tween> tween);

    std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace Platform
