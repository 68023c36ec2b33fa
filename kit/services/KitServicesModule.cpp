/*
 * Ties component classes to string names. The strings are part of the data format: renaming a
 * class must leave its string as it is, or scene data no longer matches it.
 */
#include "kit/services/KitServicesModule.h"

#include "kit/services/AppTrackingTrasparencyKit.h"
#include "kit/services/FacebookKit.h"
#include "kit/services/FirebaseKit.h"
#include "kit/services/GameKitCore.h"
#include "platform/core/ComponentTypes.h"

namespace ZeltoGameKit {

void KitServicesModule::RegisterTypes() {
    using Platform::ComponentTypes;
    ComponentTypes::Register<Firebase::FirebaseKit>("FirebaseKit");
    ComponentTypes::Register<FacebookKit>("FacebookKit");
    ComponentTypes::Register<AppTrackingTrasparency::AppTrackingTrasparencyKit>("AppTrackingTrasparencyKit");
    ComponentTypes::Register<Core::GameKitCore>("GameKitCore");
}

}  // namespace ZeltoGameKit
