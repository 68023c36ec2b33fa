#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Slider;
}

// The level's progress bar: the fraction of the level's soldiers spawned so far (not killed).
class GameProgression : public Platform::Component {
public:
    void Reflect(Platform::Fields& fields) override;
    void OnFrame() override { MoveProgressBar(); }

    // Leaves the bar alone while no level is set up.
    void MoveProgressBar();

private:
    Platform::Ref<Platform::Slider> _progressBar;  // range 0 to 1
};
