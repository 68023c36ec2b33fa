/*
 * Forwards the static queries to the current world's PhysicsWorld service, which is looked up on
 * each call, so the ray settings live there and nothing is cached here.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {
namespace {
PhysicsWorld& Current() {
    return World::Current().Service<PhysicsWorld>();
}
}  // namespace

std::optional<RaycastHit> Physics::CastRay(const Ray& ray, std::uint32_t layerMask, float maxDistance) {
    return Current().CastRay(ray, layerMask, maxDistance);
}

void Physics::SetRaysHitTriggers(bool hit) {
    Current().SetRaysHitTriggers(hit);
}
bool Physics::RaysHitTriggers() {
    return Current().RaysHitTriggers();
}

}  // namespace Platform
