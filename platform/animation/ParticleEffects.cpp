#include "platform/animation/ParticleEffects.h"

#include "platform/animation/ParticleEffect.h"

namespace Platform {

void ParticleEffects::Join(ParticleEffect& effect) {
    // Dropped before the list would grow, so that a run that never draws keeps its memory flat.
    if (_effects.size() == _effects.capacity()) Live();
    _effects.push_back(effect.Self<ParticleEffect>());
}

const std::vector<Ref<ParticleEffect>>& ParticleEffects::Live() {
    std::erase_if(_effects, [](const Ref<ParticleEffect>& effect) { return !effect; });
    return _effects;
}

}  // namespace Platform
