/*
 * Keeps one background flag and one list of listeners for the whole process; a notification that
 * repeats the current state stops before it reaches the list.
 */
#include "platform/window/AppLifecycle.h"

#include "platform/core/Event.h"

namespace Platform {

namespace {
bool inBackground = false;
Event<bool>& Listeners() {
    static Event<bool> listeners;
    return listeners;
}
}  // namespace

bool AppLifecycle::IsInBackground() {
    return inBackground;
}
int AppLifecycle::AddListener(Listener listener) {
    return Listeners().AddListener(std::move(listener));
}
void AppLifecycle::RemoveListener(int id) {
    Listeners().RemoveListener(id);
}

void AppLifecycle::Notify(bool background) {
    if (background == inBackground) return;
    // Set before the listeners run, so one that asks IsInBackground sees the new state.
    inBackground = background;
    Listeners().Invoke(background);
}

void AppLifecycle::Reset() {
    inBackground = false;
    Listeners().RemoveAllListeners();
}

}  // namespace Platform
