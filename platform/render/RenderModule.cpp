/*
 * Ties each component class to its type name; a renamed string here would no longer match data
 * that uses the old one.
 */
#include "platform/render/RenderModule.h"

#include "platform/core/ComponentTypes.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {

void RenderModule::RegisterTypes() {
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<BlobShadow>("BlobShadow");
    ComponentTypes::Register<Atmosphere>("Atmosphere");
}

}  // namespace Platform
