#include "platform/animation/RotationArc.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Platform {

// sin((1 - t) a) from + sin(t a) to, over sin(a), is cos(t a) from + sin(t a) across: the sine of a
// difference, with the part that depends only on the two ends worked out here.
RotationArc::RotationArc(glm::quat from, glm::quat to) : _to(to) {
    float cosTheta = glm::dot(from, to);
    if (cosTheta < 0.0f) {
        _to = -to;
        cosTheta = -cosTheta;
    }
    _linear = cosTheta > 1.0f - glm::epsilon<float>();
    if (_linear) return;
    _angle = std::acos(cosTheta);
    _across = (_to - from * cosTheta) / std::sin(_angle);
}

}  // namespace Platform
