/*
 * Ties each UI component class to the name under which the scene loader knows it.
 */
#include "platform/ui/UiModule.h"

#include "platform/core/ComponentTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputGroup.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollContent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextureImage.h"

namespace Platform {

// The strings are separate from the C++ names: a class can be renamed freely, but a changed string
// no longer matches data that uses the old one. A new component type needs its own line here, and
// registration has to come before loading a scene that names it.
void UiModule::RegisterTypes() {
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<CanvasScaler>("CanvasScaler");
    ComponentTypes::Register<RectangleTransform>("RectangleTransform");
    ComponentTypes::Register<TextLabel>("TextLabel");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<TextureImage>("TextureImage");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<InputGroup>("InputGroup");
    ComponentTypes::Register<ScrollContent>("ScrollContent");
    ComponentTypes::Register<SafeArea>("SafeArea");
}

}  // namespace Platform
