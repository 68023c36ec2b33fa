#pragma once

#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"

namespace Platform {
class World;
}
class HPBarHandler;

// Turns the hit-point bars toward the camera in the CameraFacing phase, after everything that moves units
// or the camera this frame, so that a bar is drawn parallel to the screen. Bars join it on creation.
class HPBarFacing : public Platform::FrameSystem {
public:
    explicit HPBarFacing(Platform::World&) {}
    Platform::FramePhase Phase() const override { return Platform::FramePhase::CameraFacing; }
    void Step() override;

    void Register(HPBarHandler& bar);

private:
    std::vector<Platform::Ref<HPBarHandler>> _bars;
};
