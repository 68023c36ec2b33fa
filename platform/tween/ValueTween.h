#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace Platform {

// A float tween that hands each eased value to a callback.
class ValueTween : public Tween {
public:
    ValueTween(SceneObject& owner, float from, float to, Timing timing, std::function<void(float)> onUpdate)
        : Tween(owner, from, to, timing), _onUpdate(std::move(onUpdate)) {}

protected:
    void Apply(float value) override {
        if (_onUpdate) _onUpdate(value);
    }

private:
    std::function<void(float)> _onUpdate;
};

}  // namespace Platform
