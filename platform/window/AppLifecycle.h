#pragma once

#include <functional>

namespace Platform {

// Whether the application is in the background (minimised, hidden, or sent away by the phone) and who wants
// to know. The window reports changes; the app and the services subscribe. Listeners run on the main thread,
// once per change.
class AppLifecycle {
public:
    using Listener = std::function<void(bool inBackground)>;

    static bool IsInBackground();
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Records the state and calls every listener, only when it differs from the current one.
    static void Notify(bool inBackground);
    // Back to the foreground with no listeners (a new run in tests).
    static void Reset();
};

}  // namespace Platform
