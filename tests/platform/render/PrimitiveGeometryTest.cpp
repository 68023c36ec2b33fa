/*
 * Builds each listed primitive and checks the rules that drawing relies on: whole triangles, unit
 * normals, the expected size centred on the origin, and faces wound outward.
 */
#include <gtest/gtest.h>

#include "platform/render/PrimitiveGeometry.h"

using namespace Platform;

namespace {

TEST(PrimitiveGeometryTest, MeshesHaveTheirSizesAndFaceOutward) {
    struct Case {
        PrimitiveMesh mesh;
        glm::vec3 size;
    };
    const Case cases[] = {
        {PrimitiveMesh::Cube, {1, 1, 1}},     {PrimitiveMesh::Sphere, {1, 1, 1}},
        {PrimitiveMesh::Cylinder, {1, 2, 1}}, {PrimitiveMesh::Capsule, {1, 2, 1}},
        {PrimitiveMesh::Plane, {10, 0, 10}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(NameOf(test.mesh)));
        MeshGeometry geometry = BuildPrimitive(test.mesh);
        ASSERT_FALSE(geometry.indices.empty());
        ASSERT_EQ(geometry.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex sets both corners.
        glm::vec3 min(1e9f), max(-1e9f);
        for (auto& vertex : geometry.vertices) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
            EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-5f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(max[axis] - min[axis], test.size[axis], 1e-5f);
            // Opposite extremes cancel only when the mesh is centred: a cylinder 2 high must run
            // from -1 to 1.
            EXPECT_NEAR(max[axis] + min[axis], 0, 1e-5f);
        }
        // Counter-clockwise seen from outside: each triangle's winding agrees with its normals, so that
        // culling keeps the faces the camera sees.
        for (std::size_t i = 0; i < geometry.indices.size(); i += 3) {
            auto& a = geometry.vertices[geometry.indices[i]];
            auto& b = geometry.vertices[geometry.indices[i + 1]];
            auto& c = geometry.vertices[geometry.indices[i + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise:
            // (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and swapping the last two gives (0,0,-1). A
            // positive dot product with the summed normals means both agree.
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(face) < 1e-7f) continue;  // the slivers at a sphere's poles
            ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
        }
    }
}

}  // namespace
