#pragma once

#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"

namespace Platform {
class World;
}
class HPBarHandler;

// Sizes the hit-point bars after their units and turns them toward the camera in the CameraFacing phase,
// after everything that moves or shrinks units or moves the camera this frame, so that a bar is drawn
// parallel to the screen and over its unit as the unit is now. Bars join it on creation.
class HPBarFacing : public Platform::FrameSystem {
public:
    explicit HPBarFacing(Platform::World&) {}
    Platform::FramePhase Phase() const override { return Platform::FramePhase::CameraFacing; }
    void Step() override;

    void Register(HPBarHandler& bar);

private:
    std::vector<Platform::Ref<HPBarHandler>> _bars;
};
