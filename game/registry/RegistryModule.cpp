/*
 * Ties the ServiceRegistry component type to its scene data name.
 */
#include "game/registry/RegistryModule.h"

#include "game/registry/ServiceRegistry.h"
#include "platform/core/ComponentTypes.h"

void RegistryModule::RegisterTypes() {
    Platform::ComponentTypes::Register<ServiceRegistry>("Services");
}
