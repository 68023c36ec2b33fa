/*
 * Turns the device's safe rectangle into anchor fractions and writes them to the object's
 * RectangleTransform at creation.
 */
#include "platform/ui/SafeArea.h"

#include "platform/input/ScreenInfo.h"
#include "platform/log/Log.h"
#include "platform/ui/RectangleTransform.h"

namespace Platform {

std::pair<glm::vec2, glm::vec2> SafeArea::AnchorsFor(const Rect& safeArea, glm::vec2 screenSize) {
    // A screen without size would divide by zero, so the anchors span the whole parent instead.
    if (screenSize.x <= 0 || screenSize.y <= 0) return {glm::vec2(0), glm::vec2(1)};
    // A safe area from y 100 to 1900 on a screen 2000 high gives anchors 0.05 and 0.95.
    return {safeArea.Min() / screenSize, safeArea.Max() / screenSize};
}

void SafeArea::OnCreate() {
    auto panel = Get<RectangleTransform>();
    if (!panel) {
        Log::Error("SafeArea on '" + Object().Name() + "' has no RectangleTransform");
        return;
    }
    auto [minAnchor, maxAnchor] = AnchorsFor(ScreenInfo::SafeArea(), ScreenInfo::Size());
    panel->SetAnchorMin(minAnchor);
    panel->SetAnchorMax(maxAnchor);
}

}  // namespace Platform
