#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A sphere; under a non-uniform scale its radius follows the largest axis.
class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    ColliderShape Shape() const override;
    void Reflect(Fields& fields) override;

private:
    float _radius = 0.5f;
};

}  // namespace Platform
