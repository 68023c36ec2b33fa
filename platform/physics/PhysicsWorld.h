#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/FrameSystem.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Platform {

class World;
class Collider;

// The world's collision step (phase Physics), on a collision-only physics world: no dynamics. Each step
// it follows every member collider's transform, drops inactive ones, finds the pairs that started to
// touch (at least one a trigger) and delivers them. Made with World::Service<PhysicsWorld>(); colliders
// join and leave it themselves.
class PhysicsWorld : public FrameSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    FramePhase Phase() const override { return FramePhase::Physics; }
    void Step() override;

    void Add(Collider& collider);
    void Remove(Collider& collider);

    std::optional<RaycastHit> CastRay(const Ray& ray, std::uint32_t layerMask, float maxDistance) const;
    void SetRaysHitTriggers(bool hit) { _raysHitTriggers = hit; }
    bool RaysHitTriggers() const { return _raysHitTriggers; }

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _raysHitTriggers = true;
};

}  // namespace Platform
