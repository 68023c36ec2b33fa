/*
 * Gates input with two flags and reports what passes to one listener. While replaying is on, Admit
 * turns events away unless Replay is running, which raises feeding around its calls into Pointer
 * and ScreenInfo.
 */
#include "platform/input/InputLog.h"

#include "platform/input/Pointer.h"
#include "platform/input/ScreenInfo.h"

namespace Platform {
namespace {
InputLog::Listener listener;
bool replaying = false;
// Inside Replay: the input fed is the replay's own.
bool feeding = false;
}  // namespace

// The listener hears replayed events too, but a refused event never reaches it.
bool InputLog::Admit(const InputEvent& event) {
    if (replaying && !feeding) return false;
    if (listener) listener(event);
    return true;
}

void InputLog::SetListener(Listener newListener) {
    listener = std::move(newListener);
}

void InputLog::SetReplaying(bool on) {
    replaying = on;
}

bool InputLog::Replaying() {
    return replaying;
}

void InputLog::Replay(const InputEvent& event) {
    // Raised before the switch, because Pointer and ScreenInfo call Admit themselves and would be
    // refused while replaying.
    feeding = true;
    switch (event.kind) {
        case InputEvent::Kind::Press:
            Pointer::Press(event.point);
            break;
        case InputEvent::Kind::Release:
            Pointer::Release(event.point);
            break;
        case InputEvent::Kind::Move:
            Pointer::MoveTo(event.point);
            break;
        case InputEvent::Kind::Size:
            ScreenInfo::SetSize(event.point);
            break;
        case InputEvent::Kind::SafeArea:
            ScreenInfo::SetSafeArea(event.area);
            break;
        case InputEvent::Kind::Operation:
            break;
    }
    feeding = false;
}

}  // namespace Platform
