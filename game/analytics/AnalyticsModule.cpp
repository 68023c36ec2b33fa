/*
 * Binds the string "AnalyticsExample" to the component class of that name.
 */
#include "game/analytics/AnalyticsModule.h"

#include "game/analytics/AnalyticsExample.h"
#include "platform/core/ComponentTypes.h"

void AnalyticsModule::RegisterTypes() {
    Platform::ComponentTypes::Register<AnalyticsExample>("AnalyticsExample");
}
