#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace Platform {

class SceneObject;

// One running tween: eases a float from `from` to `to` with a tweeny easing over `duration` seconds per pass,
// for `loops` passes (0 counts as 1; negative: endless), and hands every value to Apply. It dies with its
// owner. A duration of 0 or less makes one pass that ends in the first step.
class Tween {
public:
    struct Timing {
        float duration;
        int loops;
        LoopType loopType;
        Ease ease;
    };

    Tween(SceneObject& owner, float from, float to, Timing timing);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Advances by this frame's scaled or unscaled time and applies the value; at the end of the last pass
    // it finishes and calls its completion callback.
    void Step();
    bool IsAlive() const;
    void Kill() { _killed = true; }
    void SetOnComplete(std::function<void()> onComplete) { _onComplete = std::move(onComplete); }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }

protected:
    virtual void Apply(float value) = 0;

private:
    bool IsEndless() const { return _timing.loops < 0; }
    bool IsLastPass() const { return !IsEndless() && _pass >= _timing.loops - 1; }
    // The eased value at `progress` (0 to 1) of the current pass, run backward on a Yoyo return.
    float ValueAt(float progress) const;

    Ref<SceneObject> _owner;
    float _from;
    float _to;
    Timing _timing;
    int _pass = 0;
    float _timeInPass = 0.0f;
    bool _killed = false;
    bool _finished = false;
    bool _unscaled = false;
    std::function<void()> _onComplete;
};

}  // namespace Platform
