#pragma once

#include <glm/glm.hpp>

namespace Platform {

// The shape of a collider in its object's own units, before the object's scale. The physics world
// rebuilds a collider's shape when this or the object's scale changes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 size{1};    // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 x, 1 y, 2 z

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace Platform
