/*
 * Blends the width and height ratios as logarithms, so doubling one and halving the other cancel
 * out at the halfway match.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float CanvasScaler::ScaleFactor(glm::vec2 screenSize) const {
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    float widthLog = std::log2(screenSize.x / _referenceResolution.x);
    float heightLog = std::log2(screenSize.y / _referenceResolution.y);
    // With reference 1080 x 1920, screen 2160 x 1920 and match 0.5, the logs 1 and 0 blend to 0.5,
    // giving about 1.41.
    return std::exp2(glm::mix(widthLog, heightLog, std::clamp(_matchWidthOrHeight, 0.0f, 1.0f)));
}

void CanvasScaler::Reflect(Fields& fields) {
    fields.Add("referenceResolution", _referenceResolution);
    fields.Add("matchWidthOrHeight", _matchWidthOrHeight);
}

}  // namespace Platform
