#pragma once

#include <glm/glm.hpp>

namespace Platform {

// The primary pointer (mouse button 0 or the first finger) of the current world, in screen pixels from
// the bottom-left corner. The window, the input script and tests feed it. A press or release fed
// between frames, or during the frame's Input phase, shows as WentDown()/WentUp() for exactly that one
// frame: the edges are cleared at the end of the frame (after the Draw phase's other systems have run,
// by PointerState, phase Draw).
class Pointer {
public:
    static bool WentDown();
    static bool WentUp();
    static bool IsHeld();
    static glm::vec2 Position();

    // A press while already held only moves the pointer; so does a release while not held.
    static void Press(glm::vec2 position);
    static void Release(glm::vec2 position);
    static void MoveTo(glm::vec2 position);
};

}  // namespace Platform
