/*
 * Hands each new shadow to the current world's Renderer service.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace Platform {

void BlobShadow::OnCreate() {
    World::Current().Service<Renderer>().Register(*this);
}

}  // namespace Platform
