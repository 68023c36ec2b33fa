#include "app/Modules.h"

#include "platform/ui/UiModule.h"

void RegisterModules() { Platform::UiModule::RegisterTypes(); }
