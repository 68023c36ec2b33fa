#include "game/presentation/PresentationModule.h"

#include "game/presentation/CameraController.h"
#include "game/presentation/HPBarHandler.h"
#include "platform/core/ComponentTypes.h"

void PresentationModule::RegisterTypes() {
    Platform::ComponentTypes::Register<CameraController>("CameraController");
    Platform::ComponentTypes::Register<HPBarHandler>("HPBarHandler");
}
