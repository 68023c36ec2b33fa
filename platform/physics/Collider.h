#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace Platform {

// A trigger or solid volume on its object's layer, placed at `Center()` in the object's own space and
// following the object's transform (moved by code, animation or a parent). It joins the physics world
// when created and takes part while its object is active. A pair that starts to touch, where at least
// one of the two is a trigger, calls OnTriggerContact(other) on every component of both objects.
class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger) { _isTrigger = isTrigger; }
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }

    // The shape in the object's own units (centre and scale apart).
    const ColliderShape& Shape() const { return _shape; }

    void Reflect(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderShape::Kind kind) { _shape.kind = kind; }

    // Held here for every kind, so that the physics step reads it in place; each kind uses its own fields.
    ColliderShape _shape;

private:
    friend class PhysicsWorld;
    bool _isTrigger = false;
    glm::vec3 _center{0};
    int _bodyId = -1;  // its slot in the physics world while it is a member
};

}  // namespace Platform
