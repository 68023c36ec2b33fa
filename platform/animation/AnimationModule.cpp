/*
 * Enters both components in the component type registry, each under a string name given apart from
 * its C++ class.
 */
#include "platform/animation/AnimationModule.h"

#include "platform/animation/AnimationController.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/core/ComponentTypes.h"

namespace Platform {

void AnimationModule::RegisterTypes() {
    ComponentTypes::Register<AnimationController>("AnimationController");
    ComponentTypes::Register<ParticleEffect>("ParticleEffect");
}

}  // namespace Platform
