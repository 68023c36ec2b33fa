#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace Platform {

class SceneObject;

// One running tween: eases a float from `from` to `to` with a tweeny easing over `duration` seconds per pass,
// for `loops` passes (negative: endless), and hands every value to Apply. It dies with its owner.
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

    // Advances by this frame's scaled or unscaled time and applies the value. False once it is over.
    bool Step();
    bool IsAlive() const;
    void Kill() { _killed = true; }
    void SetOnComplete(std::function<void()> onComplete) { _onComplete = std::move(onComplete); }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }

protected:
    virtual void Apply(float value) = 0;

private:
    bool IsEndless() const { return _timing.loops < 0; }
    bool IsLastPass() const;
    float PassProgress() const;

    Ref<SceneObject> _owner;
    float _from;
    float _to;
    Timing _timing;
    int _pass = 0;
    float _timeInPass = 0.0f;
    bool _killed = false;
    bool _unscaled = false;
    std::function<void()> _onComplete;
};

}  // namespace Platform
