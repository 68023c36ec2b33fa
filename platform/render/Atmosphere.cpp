/*
 * Registers each atmosphere with the current world's Renderer service on creation.
 */
#include "platform/render/Atmosphere.h"

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace Platform {

void Atmosphere::OnCreate() {
    World::Current().Service<Renderer>().Register(*this);
}

}  // namespace Platform
