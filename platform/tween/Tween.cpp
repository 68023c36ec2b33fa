#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"

namespace Platform {

Tween::Tween(SceneObject& owner, float from, float to, Timing timing)
    : _owner(owner.Self()), _from(from), _to(to), _timing(timing) {
    // Nothing to repeat in no time; an endless zero-length tween would never end its first step.
    if (_timing.duration <= 0.0f) _timing.loops = 1;
    if (_timing.loops == 0) _timing.loops = 1;
}

bool Tween::IsAlive() const {
    return !_killed && !_finished && _owner && !_owner->IsDestroying();
}

void Tween::Step() {
    if (!IsAlive()) return;
    float deltaTime = _unscaled ? Clock::UnscaledFrameTime() : Clock::FrameTime();
    float duration = _timing.duration;
    if (deltaTime <= 0.0f && duration > 0.0f) return;
    _timeInPass += deltaTime;
    while (duration > 0.0f && _timeInPass >= duration && !IsLastPass()) {
        _timeInPass -= duration;
        ++_pass;
    }
    bool ended = IsLastPass() && _timeInPass >= duration;
    Apply(ValueAt(ended ? 1.0f : _timeInPass / duration));
    if (!ended || _killed) return;
    _finished = true;
    if (_onComplete) _onComplete();
}

float Tween::ValueAt(float progress) const {
    bool returning = _timing.loopType == LoopType::Yoyo && _pass % 2 == 1;
    float t = returning ? 1.0f - progress : progress;
    // The ends are exact, whatever rounding the curve does on the way.
    if (t >= 1.0f) return _to;
    if (t <= 0.0f) return _from;
    return _timing.ease(t, _from, _to);
}

}  // namespace Platform
