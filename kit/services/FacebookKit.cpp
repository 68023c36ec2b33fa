/*
 * On awake, either reports activation at once or starts the SDK and leaves that report to
 * InitCallback.
 */
#include "kit/services/FacebookKit.h"

#include "platform/core/Clock.h"
#include "platform/log/Log.h"
#include "platform/social_sdk/SocialSdk.h"

using Platform::SocialSdk;

void FacebookKit::SingletonBehaviourAwake() {
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        return;
    }
    // The SDK keeps its callbacks for the whole run: they hold a Ref, not `this`.
    auto self = Self<FacebookKit>();
    SocialSdk::Init(
        [self] {
            // The Ref tests false once the component is destroyed, so a late callback does
            // nothing.
            if (self) self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideGame(isGameShown);
        });
}

void FacebookKit::InitCallback() {
    // Being called back is not taken as success; the SDK's own state decides.
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
    } else {
        Platform::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

void FacebookKit::OnHideGame(bool isGameShown) {
    Platform::Clock::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}
