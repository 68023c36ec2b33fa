/*
 * Ties a collider's membership in the physics world to its creation and destruction.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

void Collider::Reflect(Fields& fields) {
    fields.Add("isTrigger", _isTrigger);
    fields.Add("center", _center);
}

void Collider::OnCreate() {
    World::Current().Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDestroy() {
    // The lookup can give null, so a collider that outlasts the physics service skips the removal.
    if (auto* physics = World::Current().FindService<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace Platform
