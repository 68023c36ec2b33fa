#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

// The spherical blend from one rotation to another with its fixed part worked out once: the shorter
// way's destination, the angle between the two and its sine. At() gives the same rotation as
// glm::slerp, bit for bit, with two sines per call instead of an inverse cosine and three sines.
class RotationArc {
public:
    RotationArc() = default;
    RotationArc(glm::quat from, glm::quat to);

    // `from` (the rotation the arc was made from) at t = 0 to the destination at t = 1.
    glm::quat At(glm::quat from, float t) const;

private:
    glm::quat _to{1, 0, 0, 0};
    float _angle = 0;
    float _sinAngle = 0;
    bool _linear = true;  // the two nearly coincide: blended linearly, as the sine would divide by ~0
};

}  // namespace Platform
