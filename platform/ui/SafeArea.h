#pragma once

#include <glm/glm.hpp>
#include <utility>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace Platform {

// Fits its object's RectangleTransform to the device's safe area (ScreenInfo::SafeArea) once, on creation:
// the anchors become the safe area's corners as fractions of the screen.
class SafeArea : public Component {
public:
    // The anchors (lower left, upper right) that cover `safeArea` on a screen of `screenSize` pixels.
    static std::pair<glm::vec2, glm::vec2> AnchorsFor(const Rect& safeArea, glm::vec2 screenSize);

    void OnCreate() override;
};

}  // namespace Platform
