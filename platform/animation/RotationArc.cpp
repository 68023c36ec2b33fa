#include "platform/animation/RotationArc.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Platform {

// The steps of glm::slerp, split where the part that depends only on the two ends stops.
RotationArc::RotationArc(glm::quat from, glm::quat to) : _to(to) {
    float cosTheta = glm::dot(from, to);
    if (cosTheta < 0.0f) {
        _to = -to;
        cosTheta = -cosTheta;
    }
    _linear = cosTheta > 1.0f - glm::epsilon<float>();
    if (_linear) return;
    _angle = std::acos(cosTheta);
    _sinAngle = std::sin(_angle);
}

glm::quat RotationArc::At(glm::quat from, float t) const {
    if (_linear) {
        return glm::quat(glm::mix(from.w, _to.w, t), glm::mix(from.x, _to.x, t), glm::mix(from.y, _to.y, t),
                         glm::mix(from.z, _to.z, t));
    }
    return (std::sin((1.0f - t) * _angle) * from + std::sin(t * _angle) * _to) / _sinAngle;
}

}  // namespace Platform
