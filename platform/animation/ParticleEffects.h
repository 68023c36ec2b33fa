#pragma once

#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"

namespace Platform {

class World;
class ParticleEffect;

// The particle effects of one world, joined as they are created, so that the renderer draws them from
// this list instead of searching the scenes every frame.
class ParticleEffects : public WorldService {
public:
    explicit ParticleEffects(World&) {}

    // Whether anything draws the effects (true by default). In a world that draws none, an effect only
    // ages its particles: they die and the effect finishes on time, but their place and colour stand
    // where they were born.
    bool Drawn() const { return _drawn; }
    void SetDrawn(bool drawn) { _drawn = drawn; }

    void Join(ParticleEffect& effect);
    // Every effect not yet destroyed, in the order they joined (the destroyed ones are dropped here).
    const std::vector<Ref<ParticleEffect>>& Live();

private:
    std::vector<Ref<ParticleEffect>> _effects;
    bool _drawn = true;
};

}  // namespace Platform
