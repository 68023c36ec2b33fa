#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/GlLifetime.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PrimitiveMesh.h"

namespace Platform {

// One drawn copy of a mesh: its world matrix (a rotation times a scale, no shear) and its colour.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
};

constexpr int PrimitiveMeshCount = 5;

// Distance fog: meshes blend toward `color` from `start` to `end` away from `eye`.
struct Fog {
    glm::vec3 eye{0};
    glm::vec3 color{1};
    float start = 1e6f;
    float end = 2e6f;
};
using MeshInstances = std::array<std::vector<MeshInstance>, PrimitiveMeshCount>;

// Draws the built-in meshes instanced, lit by one directional light: one draw call per kind of mesh.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Returns the number of draw calls made.
    int Draw(const glm::mat4& viewProjection, bool mirrored, const Fog& fog, const MeshInstances& instances);

private:
    struct Mesh {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    void Build(PrimitiveMesh kind, Mesh& mesh);

    GlLifetime _lifetime;
    GlProgram _program;
    GLint _viewProjection;
    GLint _lightDirection;
    GLint _eye;
    GLint _fogColor;
    GLint _fogRange;
    GLuint _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    std::array<Mesh, PrimitiveMeshCount> _meshes;
    std::vector<MeshInstance> _uploads;
};

}  // namespace Platform
