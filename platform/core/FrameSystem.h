#pragma once

namespace Platform {

// Where an engine service runs in the frame. Per frame: Input, start pending components, Physics
// (collision step and trigger contacts), every component's OnFrame, Routines, Tweens, Animation,
// UiInput, CameraFacing, Draw, then the frame's destructions and scene loads.
enum class FramePhase { Input, Physics, Routines, Tweens, Animation, UiInput, CameraFacing, Draw, Count };

// An engine service that the world steps once per frame in its phase (physics, tweens, animation, ...).
// A world makes each kind once, on first use (World::Service<S>()).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual FramePhase Phase() const = 0;
    virtual void Step() = 0;
};

}  // namespace Platform
