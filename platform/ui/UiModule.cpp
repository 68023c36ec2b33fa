#include "platform/ui/UiModule.h"

#include "platform/core/ComponentTypes.h"
#include "platform/ui/Canvas.h"

namespace Platform {

void UiModule::RegisterTypes() { ComponentTypes::Register<Canvas>("Canvas"); }

}  // namespace Platform
