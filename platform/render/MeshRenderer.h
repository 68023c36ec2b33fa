#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/render/PrimitiveMesh.h"

namespace Platform {

// Draws a built-in mesh in one colour with its object's world matrix, lit by the scene's light. Soldiers,
// doors and the boss are a few of these on child objects. Fields: "mesh" (a PrimitiveMesh name),
// "color" [r, g, b, a] (alpha is ignored: meshes are opaque).
class MeshRenderer : public Component {
public:
    PrimitiveMesh Mesh() const { return _mesh; }
    void SetMesh(PrimitiveMesh mesh) { _mesh = mesh; }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }

    void Reflect(Fields& fields) override;
    void OnCreate() override;
    bool OnlyDraws() const override { return true; }

private:
    PrimitiveMesh _mesh = PrimitiveMesh::Cube;
    glm::vec4 _color{1};
};

}  // namespace Platform
