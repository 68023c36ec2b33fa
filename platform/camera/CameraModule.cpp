/*
 * Ties the name "Camera" to a factory that makes unattached camera components.
 */
#include "platform/camera/CameraModule.h"

#include "platform/camera/Camera.h"
#include "platform/core/ComponentTypes.h"

namespace Platform {

void CameraModule::RegisterTypes() {
    ComponentTypes::Register<Camera>("Camera");
}

}  // namespace Platform
