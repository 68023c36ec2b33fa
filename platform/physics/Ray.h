#pragma once

#include <glm/glm.hpp>

namespace Platform {

// A half-line in world space. The direction need not be unit length.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};

    glm::vec3 PointAt(float distance) const { return origin + glm::normalize(direction) * distance; }
};

}  // namespace Platform
