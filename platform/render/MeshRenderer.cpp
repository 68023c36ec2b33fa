/*
 * Lists the component's two fields for reflection and, on creation, enters it with the current
 * world's Renderer service.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace Platform {

void MeshRenderer::Reflect(Fields& fields) {
    fields.Add("mesh", _mesh);
    fields.Add("color", _color);
}

void MeshRenderer::OnCreate() {
    World::Current().Service<Renderer>().Register(*this);
}

}  // namespace Platform
