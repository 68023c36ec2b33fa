/*
 * Stands in for the SDK with state held in memory: Init stores the hide callback and posts its
 * completion to the scheduler, and the other calls read or change the same state.
 */
#include "platform/social_sdk/SocialSdk.h"

#include "platform/async/Scheduler.h"

namespace Platform {
namespace {
struct SdkState {
    bool initialized = false;
    bool initFails = false;
    int activations = 0;
    SocialSdk::HideCallback onHide;
};
// Made on the first call, so it is ready whatever the order of static initialisation.
SdkState& State() {
    static SdkState state;
    return state;
}
}  // namespace

bool SocialSdk::IsInitialized() {
    return State().initialized;
}

void SocialSdk::Init(InitCallback onInitComplete, HideCallback onHide) {
    State().onHide = std::move(onHide);
    // Completes on the main thread on the next pass, as an SDK that talks to its service would.
    Scheduler::Current().Post([onInitComplete = std::move(onInitComplete)] {
        // Read when the posted task runs, so SetInitFails still counts after Init. Set before the
        // callback, which can then ask IsInitialized.
        State().initialized = !State().initFails;
        if (onInitComplete) onInitComplete();
    });
}

void SocialSdk::ActivateApp() {
    ++State().activations;
}
int SocialSdk::ActivationCount() {
    return State().activations;
}

void SocialSdk::NotifyGameShown(bool isGameShown) {
    if (State().onHide) State().onHide(isGameShown);
}

void SocialSdk::SetInitFails(bool fails) {
    State().initFails = fails;
}
void SocialSdk::Reset() {
    State() = SdkState{};
}

}  // namespace Platform
