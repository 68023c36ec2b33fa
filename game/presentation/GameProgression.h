#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {
class Slider;
}

// The level's progress bar: the fraction of the level's soldiers spawned so far (not killed). The first
// value shows at once; each later one is reached by an ease of `_seconds` from where the bar stands, so
// that the bar glides rather than jumps by a soldier's share.
class GameProgression : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnFrame() override { MoveProgressBar(); }

    // Leaves the bar alone while no level is set up.
    void MoveProgressBar();

private:
    void MoveTo(float value);

    Platform::Ref<Platform::Slider> _progressBar;  // range 0 to 1
    float _seconds = 0.4f;
    std::optional<float> _target;
    Platform::TweenHandle _tween;
};
