#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A capsule along one of its object's axes ("direction": 0 x, 1 y, 2 z). `Height()` is end to end, caps
// included; a height below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Kind::Capsule) {}

    float Radius() const { return _shape.radius; }
    void SetRadius(float radius) { _shape.radius = radius; }
    float Height() const { return _shape.height; }
    void SetHeight(float height) { _shape.height = height; }
    int Direction() const { return _shape.axis; }
    // Values other than 0, 1 and 2 are refused with an error line and leave the direction as it was.
    void SetDirection(int direction);

    void Reflect(Fields& fields) override;
    void OnCreate() override;
};

}  // namespace Platform
