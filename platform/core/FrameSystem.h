#pragma once

namespace Platform {

// Where an engine service runs in a fixed step. Per step: Input, start pending components, Physics
// (collision step and trigger contacts), every component's OnFrame, Routines, Tweens, Animation,
// UiInput, CameraFacing, Late (ends the step's input edges, writes what the step recorded), then the
// step's destructions and scene loads. Drawing is no phase: it follows the steps of a frame, once.
enum class FramePhase { Input, Physics, Routines, Tweens, Animation, UiInput, CameraFacing, Late, Count };

// An engine service of one world, made once on first use (World::Service<S>()).
class WorldService {
public:
    virtual ~WorldService() = default;
};

// A service that the world steps once per fixed step in its phase (physics, tweens, animation, ...).
class FrameSystem : public WorldService {
public:
    virtual FramePhase Phase() const = 0;
    virtual void Step() = 0;
};

}  // namespace Platform
