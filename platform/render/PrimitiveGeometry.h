#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/PrimitiveMesh.h"

namespace Platform {

// Triangles of a built-in mesh: positions with outward unit normals, counter-clockwise seen from outside.
struct MeshGeometry {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshGeometry BuildPrimitive(PrimitiveMesh mesh);

}  // namespace Platform
