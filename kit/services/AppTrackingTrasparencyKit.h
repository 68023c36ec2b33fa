#pragma once

#include "kit/core/SingletonBehaviour.h"
#include "platform/core/Event.h"

namespace ZeltoGameKit::AppTrackingTrasparency {

// A listener of the resolved permission question.
using AppTrackingTrasparencyResolved = Platform::Event<>::Listener;

// The front of the device's tracking-permission prompt. The platforms this game runs on have no such
// prompt, so nothing is supported, granted or asked, AskPermission() does nothing and the resolved event
// is never raised. Field: "AskPermissionOnLaunch".
class AppTrackingTrasparencyKit : public Core::SingletonBehaviour<AppTrackingTrasparencyKit> {
public:
    // Ask one frame after start.
    bool AskPermissionOnLaunch = true;
    // Raised when the permission question has been resolved.
    Platform::Event<> OnAppTrackingTrasparencyResolved;

    bool IsAppTrackingTrasparencySupported() const { return false; }
    bool IsAppTrackingTrasparencyPermissionGranted() const { return false; }
    bool IsAppTrackingTrasparencyPermissionAlreadyAsked() const { return false; }

    void AskPermission() {}

    void OnStart() override;
    void Reflect(Platform::Fields& fields) override;

private:
    Platform::Routine AskOnLaunch();
};

}  // namespace ZeltoGameKit::AppTrackingTrasparency
