#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A box of `Size()` edge lengths, aligned with its object's axes.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Kind::Box) {}

    glm::vec3 Size() const { return _shape.size; }
    void SetSize(glm::vec3 size) { _shape.size = size; }

    void Reflect(Fields& fields) override;
};

}  // namespace Platform
