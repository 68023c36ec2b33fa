#include "platform/render/MeshPass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/PrimitiveGeometry.h"

namespace Platform {

namespace {

// Lit and fogged per vertex: a software renderer pays for every varying and every operation of each
// pixel, and the scene's faces are flat, its round parts small on screen and its large meshes subdivided
// (PrimitiveGeometry), so that per-vertex light and fog look as they would per pixel.
const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec4 i_color;
uniform mat4 u_viewProjection;
uniform vec3 u_lightDirection;
uniform vec3 u_eye;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec3 v_color;
void main() {
    // For a rotation times a scale, the inverse transpose is the model matrix over the squared scales: no
    // per-instance matrix inverse, and less to fetch per vertex.
    mat3 turn = mat3(i_model);
    vec3 inverseSquaredScale = 1.0 / vec3(dot(turn[0], turn[0]), dot(turn[1], turn[1]), dot(turn[2], turn[2]));
    vec3 normal = normalize(turn * (a_normal * inverseSquaredScale));
    float diffuse = max(dot(normal, u_lightDirection), 0.0);
    vec3 lit = i_color.rgb * (0.45 + 0.55 * diffuse);
    vec4 world = i_model * vec4(a_position, 1.0);
    float fog = clamp((distance(world.xyz, u_eye) - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0);
    v_color = mix(lit, u_fogColor, fog);
    gl_Position = u_viewProjection * world;
}
)";

const char* FragmentShader = R"(#version 300 es
precision mediump float;
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// Toward the light: above, a little to the left, and behind the usual camera so that faces it sees are lit.
const glm::vec3 LightDirection = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.6f));

// Must match the location of i_model in the vertex shader; the table's entries take consecutive
// locations from here.
constexpr GLuint InstanceFirstAttribute = 2;

// Per instance: four columns of the model matrix, the colour.
struct InstanceAttribute {
    int size;
    std::size_t offset;
};
// With 4-byte floats the columns start at bytes 0, 16, 32 and 48 and the colour at 64, so one
// instance spans 80 bytes.
const InstanceAttribute InstanceAttributes[] = {
    {4, offsetof(MeshInstance, model)},
    {4, offsetof(MeshInstance, model) + sizeof(glm::vec4)},
    {4, offsetof(MeshInstance, model) + 2 * sizeof(glm::vec4)},
    {4, offsetof(MeshInstance, model) + 3 * sizeof(glm::vec4)},
    {4, offsetof(MeshInstance, color)},
};
constexpr GLuint InstanceAttributeCount = std::size(InstanceAttributes);

// Points the bound vertex array's instance attributes at the instances from `first` on.
void PointInstancesAt(std::size_t first) {
    for (GLuint i = 0; i < InstanceAttributeCount; ++i) {
        glVertexAttribPointer(
            InstanceFirstAttribute + i, InstanceAttributes[i].size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
            reinterpret_cast<void*>(first * sizeof(MeshInstance) + InstanceAttributes[i].offset));
    }
}

}  // namespace

MeshPass::MeshPass()
    : _program(VertexShader, FragmentShader),
      _viewProjection(_program.Uniform("u_viewProjection")),
      _lightDirection(_program.Uniform("u_lightDirection")),
      _eye(_program.Uniform("u_eye")),
      _fogColor(_program.Uniform("u_fogColor")),
      _fogRange(_program.Uniform("u_fogRange")) {
    glGenBuffers(1, &_instanceBuffer);
    for (int kind = 0; kind < PrimitiveMeshCount; ++kind)
        Build(static_cast<PrimitiveMesh>(kind), _meshes[kind]);
}

MeshPass::~MeshPass() {
    if (!_lifetime.Deletable()) return;
    for (Mesh& mesh : _meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    glDeleteBuffers(1, &_instanceBuffer);
}

void MeshPass::Build(PrimitiveMesh kind, Mesh& mesh) {
    MeshGeometry geometry = BuildPrimitive(kind);
    mesh.indexCount = static_cast<GLsizei>(geometry.indices.size());
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, geometry.vertices.size() * sizeof(MeshGeometry::Vertex),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    using Vertex = MeshGeometry::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, geometry.indices.size() * sizeof(std::uint16_t),
                 geometry.indices.data(), GL_STATIC_DRAW);

    for (GLuint i = 0; i < InstanceAttributeCount; ++i) {
        glEnableVertexAttribArray(InstanceFirstAttribute + i);
        glVertexAttribDivisor(InstanceFirstAttribute + i, 1);
    }
    glBindVertexArray(0);
}

int MeshPass::Draw(const glm::mat4& viewProjection, bool mirrored, const Fog& fog,
                   const MeshInstances& instances) {
    if (!_program.Valid()) return 0;
    _program.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_lightDirection, 1, glm::value_ptr(LightDirection));
    glUniform3fv(_eye, 1, glm::value_ptr(fog.eye));
    glUniform3fv(_fogColor, 1, glm::value_ptr(fog.color));
    glUniform2f(_fogRange, fog.start, std::max(fog.end, fog.start + 1e-3f));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A mirroring view turns the meshes' counter-clockwise front faces clockwise on screen.
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    // Every kind's instances in one upload: refilling the buffer between draws would make the device wait
    // for each draw to finish.
    _uploads.clear();
    for (auto& list : instances) _uploads.insert(_uploads.end(), list.begin(), list.end());
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Storage is kept between frames (new storage every frame costs the device fresh pages).
    std::size_t bytes = _uploads.size() * sizeof(MeshInstance);
    if (bytes > _instanceCapacity) {
        _instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, _instanceCapacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _uploads.data());
    int drawCalls = 0;
    std::size_t first = 0;
    for (int kind = 0; kind < PrimitiveMeshCount; ++kind) {
        auto count = instances[kind].size();
        if (count == 0) continue;
        glBindVertexArray(_meshes[kind].vertexArray);
        PointInstancesAt(first);
        glDrawElementsInstanced(GL_TRIANGLES, _meshes[kind].indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(count));
        first += count;
        ++drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    return drawCalls;
}

}  // namespace Platform
