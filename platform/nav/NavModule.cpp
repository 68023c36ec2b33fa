/*
 * Enters NavigationAgent in the component registry under the name "NavigationAgent".
 */
#include "platform/nav/NavModule.h"

#include "platform/core/ComponentTypes.h"
#include "platform/nav/NavigationAgent.h"

namespace Platform {

void NavModule::RegisterTypes() {
    ComponentTypes::Register<NavigationAgent>("NavigationAgent");
}

}  // namespace Platform
