#include "platform/render/RenderModule.h"

#include "platform/core/ComponentTypes.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {

void RenderModule::RegisterTypes() { ComponentTypes::Register<MeshRenderer>("MeshRenderer"); }

}  // namespace Platform
