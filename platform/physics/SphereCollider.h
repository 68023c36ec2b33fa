#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A sphere; under a non-uniform scale its radius follows the largest axis.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Kind::Sphere) {}

    float Radius() const { return _shape.radius; }
    void SetRadius(float radius) { _shape.radius = radius; }

    void Reflect(Fields& fields) override;
};

}  // namespace Platform
