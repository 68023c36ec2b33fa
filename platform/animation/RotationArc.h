#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

// The spherical blend from one rotation to another with its fixed part worked out once: the shorter
// way's destination, the angle between the two, and the unit rotation a quarter turn from the source
// in the plane of the two. At() is then one sine and cosine of one angle (glm::slerp takes an inverse
// cosine and three sines) and gives the same rotation to within a few units in the last place.
class RotationArc {
public:
    RotationArc() = default;
    RotationArc(glm::quat from, glm::quat to);

    // `from` (the rotation the arc was made from) at t = 0 to the destination at t = 1. Inline: blends
    // call it for every turning limb of every soldier in a transition, every frame.
    glm::quat At(glm::quat from, float t) const {
        if (_linear) {
            return glm::quat(glm::mix(from.w, _to.w, t), glm::mix(from.x, _to.x, t),
                             glm::mix(from.y, _to.y, t), glm::mix(from.z, _to.z, t));
        }
        float angle = t * _angle;
        return std::cos(angle) * from + std::sin(angle) * _across;
    }

private:
    glm::quat _to{1, 0, 0, 0};
    glm::quat _across{0, 0, 0, 0};  // (to - from cos(angle)) / sin(angle)
    float _angle = 0;
    bool _linear = true;  // the two nearly coincide: blended linearly, as the sine would divide by ~0
};

}  // namespace Platform
