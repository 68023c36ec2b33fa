#include "app/ScreenFinger.h"

#include "app/ButtonPress.h"
#include "platform/input/InputLog.h"
#include "platform/input/Pointer.h"

void ScreenFinger::BeginFrame() {
    // A frame of its own for the release: a press in the same frame would move the pointer off the
    // button before the UI sees the release, and the click would be lost.
    _busy = _down.has_value();
    if (_down) Platform::Pointer::Release(*_down);
    _down.reset();
}

bool ScreenFinger::Tap(glm::vec2 point) {
    if (_busy || _down) return false;
    Platform::Pointer::Press(point);
    _down = point;
    return true;
}

bool ScreenFinger::PressButton(std::string_view name) {
    if (auto point = ButtonPress::ButtonPoint(name)) return Tap(*point);
    // Until the screens exist in the main scene there is no button to tap. A replay runs it on its step.
    if (!Platform::InputLog::Admit(Platform::InputEvent::Named(std::string(name)))) return false;
    return ButtonPress::CallBoundOperation(name);
}
