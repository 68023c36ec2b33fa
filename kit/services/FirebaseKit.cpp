/*
 * Runs the SDK's dependency check in a routine started on awake and publishes the outcome through
 * app and _error. Waiters poll those two once a frame, so no list of waiters is kept and a wait
 * may begin before or after the check ends.
 */
#include "kit/services/FirebaseKit.h"

#include <fmt/format.h>

#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/log/Log.h"

using namespace Platform;

namespace ZeltoGameKit::Firebase {

void FirebaseKit::SingletonBehaviourAwake() {
    StartRoutine(Initialize());
}

Routine FirebaseKit::Initialize() {
    try {
        auto status = co_await AnalyticsSdk::CheckAndFixDependenciesAsync();
        if (status == AnalyticsDependencyStatus::Available) {
            app = AnalyticsSdk::DefaultInstance();
        } else {
            _error = true;
            Log::Error(fmt::format("Could not resolve all Firebase dependencies: {}", NameOf(status)));
        }
    } catch (...) {
        // A throw from the check or from DefaultInstance ends here and counts as a failed start.
        _error = true;
        Log::Error("Could not resolve all Firebase dependencies");
    }
}

// The waits hold a Ref rather than `this`: tasks have no owner, so they may outlive the component.
Task<> FirebaseKit::WaitInitialization() {
    auto self = Self<FirebaseKit>();
    while (!(self && self->IsReady())) co_await NextFrame{};
}

Task<std::shared_ptr<AnalyticsApp>> FirebaseKit::GetAppAsync() {
    auto self = Self<FirebaseKit>();
    co_await WaitInitialization();
    co_return self ? self->app : nullptr;
}

}  // namespace ZeltoGameKit::Firebase
