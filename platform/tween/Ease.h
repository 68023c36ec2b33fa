#pragma once

#include <tweeny/easing.h>

namespace Platform {

// A timing curve: one of tweeny's easings, e.g. `Ease ease = tweeny::easing::cubicOut;`. Called with the
// fraction of time done and the two end values, it gives the value at that time.
class Ease {
public:
    template <class TweenyEasing>
    requires requires { &TweenyEasing::template run<float>; }
    constexpr Ease(TweenyEasing) : _curve(&TweenyEasing::template run<float>) {}

    float operator()(float progress, float from, float to) const { return _curve(progress, from, to); }

private:
    float (*_curve)(float, float, float);
};

}  // namespace Platform
