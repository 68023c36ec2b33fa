#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

namespace Platform {

class Collider;

// Where a ray met a collider: the point on its surface and the distance from the ray's origin.
struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0};
    float distance = 0;
};

}  // namespace Platform
