#include "platform/render/PrimitiveGeometry.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Platform {

namespace {

// Low-poly on purpose: eight sides read as round at a soldier's size on screen, and a software renderer pays
// for every vertex of every soldier each frame.
constexpr int Segments = 8;

using Vertex = MeshGeometry::Vertex;

// Adds a quad given counter-clockwise from outside.
void Quad(MeshGeometry& mesh, Vertex a, Vertex b, Vertex c, Vertex d) {
    auto first = static_cast<std::uint16_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
    for (int offset : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<std::uint16_t>(first + offset));
}

MeshGeometry Cube() {
    MeshGeometry mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0);
            normal[axis] = side;
            // Two axes across the face, ordered so that u x v points along the normal.
            glm::vec3 u(0), v(0);
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = side;
            glm::vec3 centre = normal * 0.5f;
            Quad(mesh, {centre - (u + v) * 0.5f, normal}, {centre + (u - v) * 0.5f, normal},
                 {centre + (u + v) * 0.5f, normal}, {centre + (v - u) * 0.5f, normal});
        }
    }
    return mesh;
}

// Rings around y from the south pole up, each at an angle from the pole and lifted along y; a quad strip
// joins each ring to the next.
struct Ring {
    float polar;
    float lift;
};

MeshGeometry Rounded(const std::vector<Ring>& rings) {
    MeshGeometry mesh;
    for (const Ring& ring : rings) {
        for (int segment = 0; segment <= Segments; ++segment) {
            float azimuth = glm::two_pi<float>() * segment / Segments;
            glm::vec3 normal(std::sin(ring.polar) * std::cos(azimuth), -std::cos(ring.polar),
                             -std::sin(ring.polar) * std::sin(azimuth));
            mesh.vertices.push_back({normal * 0.5f + glm::vec3(0, ring.lift, 0), normal});
        }
    }
    for (int ring = 0; ring + 1 < static_cast<int>(rings.size()); ++ring) {
        for (int segment = 0; segment < Segments; ++segment) {
            auto a = static_cast<std::uint16_t>(ring * (Segments + 1) + segment);
            auto b = static_cast<std::uint16_t>(a + Segments + 1);
            mesh.indices.insert(mesh.indices.end(),
                                {a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(b + 1), a,
                                 static_cast<std::uint16_t>(b + 1), b});
        }
    }
    return mesh;
}

constexpr int Rows = 4;

float PolarOfRow(int row) {
    return glm::pi<float>() * row / Rows;
}

MeshGeometry Sphere() {
    std::vector<Ring> rings;
    for (int row = 0; row <= Rows; ++row) rings.push_back({PolarOfRow(row), 0});
    return Rounded(rings);
}

MeshGeometry Capsule() {
    // The equator ring appears twice, once per half, so that the strip between the two is the straight side.
    std::vector<Ring> rings;
    for (int row = 0; row <= Rows / 2; ++row) rings.push_back({PolarOfRow(row), -0.5f});
    for (int row = Rows / 2; row <= Rows; ++row) rings.push_back({PolarOfRow(row), 0.5f});
    return Rounded(rings);
}

MeshGeometry Cylinder() {
    MeshGeometry mesh;
    auto rim = [](int segment) {
        float azimuth = glm::two_pi<float>() * segment / Segments;
        return glm::vec3(std::cos(azimuth), 0, -std::sin(azimuth)) * 0.5f;
    };
    for (int segment = 0; segment < Segments; ++segment) {
        glm::vec3 a = rim(segment), b = rim(segment + 1);
        glm::vec3 up(0, 1, 0);
        Quad(mesh, {a - up, a * 2.0f}, {b - up, b * 2.0f}, {b + up, b * 2.0f}, {a + up, a * 2.0f});
    }
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 normal(0, side, 0);
        auto centre = static_cast<std::uint16_t>(mesh.vertices.size());
        mesh.vertices.push_back({normal, normal});
        for (int segment = 0; segment <= Segments; ++segment)
            mesh.vertices.push_back({rim(segment) + normal, normal});
        for (int segment = 0; segment < Segments; ++segment) {
            auto a = static_cast<std::uint16_t>(centre + 1 + segment);
            auto b = static_cast<std::uint16_t>(a + 1);
            // The rim runs counter-clockwise seen from above, so the bottom cap takes it backwards.
            if (side > 0)
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        }
    }
    return mesh;
}

// Cells along each side of a plane. A plane is the ground or a road, scaled to hundreds of units: light and
// fog are worked out at its vertices (MeshPass), and distance fog is not linear across so large a quad.
constexpr int PlaneCells = 16;

MeshGeometry Plane() {
    MeshGeometry mesh;
    constexpr float Cell = 10.0f / PlaneCells;
    auto at = [](int column, int row) -> Vertex {
        return {{column * Cell - 5, 0, 5 - row * Cell}, {0, 1, 0}};
    };
    for (int row = 0; row < PlaneCells; ++row) {
        for (int column = 0; column < PlaneCells; ++column)
            Quad(mesh, at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1));
    }
    return mesh;
}

}  // namespace

MeshGeometry BuildPrimitive(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube:
            return Cube();
        case PrimitiveMesh::Sphere:
            return Sphere();
        case PrimitiveMesh::Cylinder:
            return Cylinder();
        case PrimitiveMesh::Capsule:
            return Capsule();
        case PrimitiveMesh::Plane:
            return Plane();
    }
    return Cube();
}

}  // namespace Platform
