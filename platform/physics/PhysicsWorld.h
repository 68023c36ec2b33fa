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
// join and leave it themselves. Trigger spheres go through a grid of their own, every other collider
// through Bullet's broadphase; pairs between the two are found as well, and rays see both.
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

    // Whether trigger spheres go through their own grid (the default) or through Bullet's broadphase with
    // every other collider: the same contacts either way, which is what comparing the two is for. A change
    // moves the spheres at the next step.
    void SetGridForTriggerSpheres(bool on);
    bool GridForTriggerSpheres() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _raysHitTriggers = true;
};

}  // namespace Platform
