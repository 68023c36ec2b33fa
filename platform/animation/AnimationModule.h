#pragma once

namespace Platform {

// Registers the animation component types (AnimationController, ParticleEffect) with the scene loader.
class AnimationModule {
public:
    static void RegisterTypes();
};

}  // namespace Platform
