#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimatedProperty.h"

namespace Platform {

// One value of an animated property: `vector` for a position or a scale, `rotation` for a rotation,
// `active` for the active flag; the others are unused.
struct AnimatedValue {
    glm::vec3 vector{0};
    glm::quat rotation{1, 0, 0, 0};
    bool active = true;

    // `from` at t = 0 to `to` at t = 1: linear for vectors, spherical for rotations, and the nearer one
    // for the active flag (`to` from t = 0.5 on).
    static AnimatedValue Blend(AnimatedProperty property, const AnimatedValue& from, const AnimatedValue& to,
                               float t);
};

}  // namespace Platform
