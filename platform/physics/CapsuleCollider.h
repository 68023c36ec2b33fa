#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A capsule along one of its object's axes ("direction": 0 x, 1 y, 2 z). `Height()` is end to end, caps
// included; a height below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    int Direction() const { return _direction; }
    // Values other than 0, 1 and 2 are refused with an error line and leave the direction as it was.
    void SetDirection(int direction);

    ColliderShape Shape() const override;
    void Reflect(Fields& fields) override;
    void OnCreate() override;

private:
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

}  // namespace Platform
