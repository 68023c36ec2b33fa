#pragma once

#include <glm/glm.hpp>

#include "platform/core/FrameSystem.h"

namespace Platform {

class World;

// The pointer's state for one world (Pointer is its static face). It steps last in the step (phase
// Late) to end the step's down and up edges, so that a press fed before or early in a step is seen
// by everything in that step and by nothing after it.
class PointerState : public FrameSystem {
public:
    explicit PointerState(World&) {}

    FramePhase Phase() const override { return FramePhase::Late; }
    void Step() override { _wentDown = _wentUp = false; }

    void Press(glm::vec2 position);
    void Release(glm::vec2 position);
    void MoveTo(glm::vec2 position) { _position = position; }

    bool WentDown() const { return _wentDown; }
    bool WentUp() const { return _wentUp; }
    bool IsHeld() const { return _held; }
    glm::vec2 Position() const { return _position; }

private:
    glm::vec2 _position{0};
    bool _held = false;
    bool _wentDown = false;
    bool _wentUp = false;
};

}  // namespace Platform
