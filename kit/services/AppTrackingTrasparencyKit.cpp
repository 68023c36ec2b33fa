/*
 * Runs the optional launch question as a routine, and offers the same question as a reflected
 * operation.
 */
#include "kit/services/AppTrackingTrasparencyKit.h"

#include "platform/data/Fields.h"

namespace ZeltoGameKit::AppTrackingTrasparency {

void AppTrackingTrasparencyKit::OnStart() {
    StartRoutine(AskOnLaunch());
}

Platform::Routine AppTrackingTrasparencyKit::AskOnLaunch() {
    // Checked before the wait: clearing the flag during that frame no longer stops the call.
    if (!AskPermissionOnLaunch) co_return;
    co_await Platform::NextFrame{};
    AskPermission();
}

void AppTrackingTrasparencyKit::Reflect(Platform::Fields& fields) {
    fields.Add("AskPermissionOnLaunch", AskPermissionOnLaunch);
    fields.Operation("AskPermission", [this] { AskPermission(); });
}

}  // namespace ZeltoGameKit::AppTrackingTrasparency
