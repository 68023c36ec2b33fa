#pragma once

#include <memory>

#include "kit/core/SingletonBehaviour.h"
#include "platform/analytics_sdk/AnalyticsApp.h"
#include "platform/async/Task.h"

namespace ZeltoGameKit::Firebase {

// Starts the analytics back end once per run and lets others wait until it is ready. The start either
// succeeds (app set) or fails (an error line; the back end stays unusable for the rest of the run).
class FirebaseKit : public Core::SingletonBehaviour<FirebaseKit> {
public:
    // The SDK's application handle: set once the back end is ready; empty before and after a failed start.
    std::shared_ptr<Platform::AnalyticsApp> app;

    // Completes when the back end is ready: in the same call when it already is, otherwise on the first
    // main-loop pass after it became ready. After a failed start it never completes.
    Platform::Task<> WaitInitialization();
    // The same wait, completing with the application handle.
    Platform::Task<std::shared_ptr<Platform::AnalyticsApp>> GetAppAsync();

protected:
    void SingletonBehaviourAwake() override;

private:
    bool IsReady() const { return app && !_error; }
    Platform::Routine Initialize();

    bool _error = false;  // the start failed; never cleared
};

}  // namespace ZeltoGameKit::Firebase
