#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Platform {

// Queries on the current world's colliders. Layer masks have one bit per layer (bit 0: layer 0).
class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // The nearest collider along the ray, within `maxDistance`, on a layer of `layerMask`; triggers
    // only while RaysHitTriggers(). Colliders are where the last physics step (or their creation) put
    // them; inactive and destroyed ones are never hit.
    static std::optional<RaycastHit> CastRay(const Ray& ray, std::uint32_t layerMask,
                                             float maxDistance = std::numeric_limits<float>::infinity());

    // Whether rays hit trigger colliders (default true); one setting for the whole world.
    static void SetRaysHitTriggers(bool hit);
    static bool RaysHitTriggers();
};

}  // namespace Platform
