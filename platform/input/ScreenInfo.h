#pragma once

#include <glm/glm.hpp>

#include "platform/input/ScreenRect.h"

namespace Platform {

// The drawing surface of the current mode, in pixels (headless: the size it was given, 540 x 960 by
// default). The window keeps it up to date; tests set it.
class ScreenInfo {
public:
    static glm::vec2 Size();
    static void SetSize(glm::vec2 pixels);
    // The part of the screen free of notches and rounded corners; the whole screen unless set.
    static ScreenRect SafeArea();
    static void SetSafeArea(ScreenRect area);
    // Back to 540 x 960 with no safe area of its own.
    static void Reset();
};

}  // namespace Platform
